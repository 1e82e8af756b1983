#pragma once

namespace game {

// Makes the soldier, his weapons and the crystals known to data files.
void RegisterPlayerTypes();

}  // namespace game
