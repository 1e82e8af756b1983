#pragma once

namespace game {

// Registers the waves' and the base's behaviours and data assets.
void RegisterDefenceTypes();

}  // namespace game
