#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// The samples of a mono 16-bit PCM .wav file, the only kind the game ships.
struct WavSound {
  int32_t sampleRate = 0;
  std::vector<int16_t> samples;

  double Seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0; }
};

// Throws std::invalid_argument naming the file and what was expected.
WavSound ReadWav(const std::filesystem::path& file);

}  // namespace engine
