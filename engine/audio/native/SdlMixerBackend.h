#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// The sound device could not be opened or a sound could not be loaded.
class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Plays the mixer's channels through SDL2_mixer on the default device.
// SDL_AUDIODRIVER chooses the driver ("dummy" for none, "disk" to write
// what would be heard to SDL_DISKAUDIOFILE).
class SdlMixerBackend final : public AudioBackend {
 public:
  // Throws AudioError.
  explicit SdlMixerBackend(int32_t channels);
  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  // Throws AudioError naming the file.
  void Prepare(const SoundBank& bank) override;
  void Start(int32_t channel, size_t sound, float gain, bool loop, float fadeInSeconds) override;
  void SetGain(int32_t channel, float gain) override;
  void Stop(int32_t channel, float fadeOutSeconds) override;

 private:
  void FreeChunks();

  std::vector<Mix_Chunk*> chunks_;
};

}  // namespace engine
