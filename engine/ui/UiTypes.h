#pragma once

namespace engine {

// Registers the UI's components and the sprite and font assets.
void RegisterUiTypes();

}  // namespace engine
