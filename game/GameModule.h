#pragma once

namespace game {

// Registers the game's behaviours and data assets with the engine's loaders.
void RegisterGameTypes();

}  // namespace game
