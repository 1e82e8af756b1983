/*
 * Makes sound banks for tests out of generated tones. MakeBank turns each TestSound into samples
 * with DyingTone, saves them with WriteWav, and only then lets the bank load the folder. The files
 * stay in the caller's folder, where a test can read them again.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "support/TempFolder.h"

// Test sounds written as the synthesiser writes them: a tone that starts at
// `peak` and dies away over `seconds`, mono, 16-bit.
inline std::vector<int16_t> DyingTone(double seconds, double peak, double hertz, int32_t rate = 22050) {
  std::vector<int16_t> samples(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) {
    const double t = static_cast<double>(i) / rate;
    // The sine starts at zero and the envelope falls to e^-5, under 1% of `peak`, by the end; a
    // peak of 0.9 keeps the samples within 29490 either way.
    const double level = peak * std::exp(-5.0 * t / seconds) * std::sin(2 * M_PI * hertz * t);
    samples[i] = static_cast<int16_t>(std::lround(level * 32767));
  }
  return samples;
}

inline void WriteWav(const std::filesystem::path& file, const std::vector<int16_t>& samples, int32_t rate = 22050,
                     uint16_t channels = 1) {
  std::ofstream out(file, std::ios::binary);
  const auto put32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  const auto put16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  // The RIFF size leaves out the first 8 bytes: 36 of the 44 header bytes plus the data, so 2205
  // samples give 4446.
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(1);
  put16(channels);
  put32(static_cast<uint32_t>(rate));
  put32(static_cast<uint32_t>(rate) * 2 * channels);
  put16(static_cast<uint16_t>(2 * channels));
  put16(16);
  out.write("data", 4);
  put32(bytes);
  out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

// A bank of `kinds`, each file written as DyingTone(length, peak) under `folder`.
struct TestSound {
  engine::SoundKind kind;
  double seconds = 0.3;
  double peak = 0.9;
};

inline std::shared_ptr<engine::SoundBank> MakeBank(const TempFolder& folder, const std::vector<TestSound>& sounds,
                                                   float headroom) {
  std::vector<engine::SoundKind> kinds;
  double hertz = 220;
  for (const TestSound& sound : sounds) {
    engine::SoundKind kind = sound.kind;
    // Replaces any file name the caller gave, so two sounds of one name would share a file and the
    // later tone would win.
    kind.file = kind.name + ".wav";
    WriteWav(folder / kind.file, DyingTone(sound.seconds, sound.peak, hertz *= 1.25));
    kinds.push_back(kind);
  }
  auto bank = std::make_shared<engine::SoundBank>(std::move(kinds), headroom);
  bank->LoadFiles(folder.Path());
  return bank;
}
