#pragma once

namespace game {

// Registers the creatures' behaviours and data assets with the loaders.
void RegisterEnemyTypes();

}  // namespace game
