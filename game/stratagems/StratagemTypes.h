#pragma once

namespace game {

// Registers the stratagems' behaviours and data assets with the loaders.
void RegisterStratagemTypes();

}  // namespace game
