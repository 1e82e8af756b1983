#pragma once

namespace app {

// Makes every engine library's and the game's components and data assets
// known by their data names. Harmless to call again.
void RegisterAllTypes();

}  // namespace app
