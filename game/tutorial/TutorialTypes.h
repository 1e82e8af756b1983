#pragma once

namespace game {

// Makes the first-battle tutorial known to data files.
void RegisterTutorialTypes();

}  // namespace game
