#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class SoundBank;

// Where the mixer's decisions are heard: a sound device, or nothing at all
// (headless runs and tests have no backend). Channels are the mixer's.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // Makes every sound of the bank ready to start; called again for a new bank.
  virtual void Prepare(const SoundBank& bank) = 0;
  // Gains are 0..1 of full scale. Fades run on the device's own clock, so a
  // cross-fade stays smooth when the game catches up after a slow frame.
  virtual void Start(int32_t channel, size_t sound, float gain, bool loop, float fadeInSeconds) = 0;
  virtual void SetGain(int32_t channel, float gain) = 0;
  virtual void Stop(int32_t channel, float fadeOutSeconds) = 0;
};

}  // namespace engine
