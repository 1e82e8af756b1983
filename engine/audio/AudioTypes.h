#pragma once

namespace engine {

// Registers the sound bank with the data loader.
void RegisterAudioTypes();

}  // namespace engine
