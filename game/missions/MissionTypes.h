#pragma once

namespace game {

// Makes the mission classes known to the data loader.
void RegisterMissionTypes();

}  // namespace game
