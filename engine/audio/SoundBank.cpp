/*
 * Validates the sound list and reduces each file to a row of loudness peaks, so that the level at
 * a given moment can be looked up without touching samples. OnLoaded starts LoadFiles, which reads
 * and measures the files in list order. Shapes therefore share their index with the list, and what
 * Find returns serves both. Shape and FilePath rely on a load that succeeded.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "engine/audio/WavFile.h"
#include "engine/data/ResourceStore.h"

namespace engine {
namespace {

[[noreturn]] void Reject(size_t sound, const char* field, const std::string& expected) {
  throw std::invalid_argument("sounds[" + std::to_string(sound) + "]." + field + ": expected " + expected);
}

SoundShape Measure(const WavSound& wav) {
  SoundShape shape;
  shape.seconds = wav.Seconds();
  // At 44100 Hz a block is 882 samples. The minimum of 1 keeps the loop moving at very low rates.
  const auto block = static_cast<size_t>(std::max(1.0, SoundShape::kBlockSeconds * wav.sampleRate));
  for (size_t start = 0; start < wav.samples.size(); start += block) {
    const size_t end = std::min(wav.samples.size(), start + block);
    int32_t loudest = 0;
    // Compared in 32 bits, since the lowest sample, -32768, has an absolute value that 16 bits
    // cannot hold.
    for (size_t i = start; i < end; ++i) loudest = std::max(loudest, std::abs(static_cast<int32_t>(wav.samples[i])));
    shape.blockPeaks.push_back(static_cast<float>(loudest) / 32767.0f);
  }
  return shape;
}

}  // namespace

float SoundShape::PeakAt(double secondsIn) const {
  if (secondsIn < 0 || blockPeaks.empty()) return 0;
  // Rounds down to the block being played: 0.05 s in is block 2. Past the last block the sound
  // counts as silent.
  const auto block = static_cast<size_t>(secondsIn / kBlockSeconds);
  return block < blockPeaks.size() ? blockPeaks[block] : 0;
}

SoundBank::SoundBank(std::vector<SoundKind> sounds, float headroom) : _sounds(std::move(sounds)), _headroom(headroom) {}

std::optional<size_t> SoundBank::Find(std::string_view name) const {
  for (size_t i = 0; i < _sounds.size(); ++i) {
    if (_sounds[i].name == name) return i;
  }
  return std::nullopt;
}

void SoundBank::LoadFiles(const std::filesystem::path& folder) {
  // The range checks are written as negations so that NaN, which fails every comparison, is
  // rejected too.
  if (!(_headroom > 0 && _headroom <= 1)) throw std::invalid_argument("headroom: expected a share in (0, 1]");
  std::set<std::string_view> names;
  std::vector<SoundShape> shapes;
  for (size_t i = 0; i < _sounds.size(); ++i) {
    const SoundKind& kind = _sounds[i];
    if (kind.name.empty()) Reject(i, "name", "a name");
    if (!names.insert(kind.name).second) Reject(i, "name", "a name used once, not \"" + kind.name + "\" again");
    if (!(kind.volume >= 0 && kind.volume <= 1)) Reject(i, "volume", "a volume in [0, 1]");
    if (kind.voices < 1) Reject(i, "voices", "at least 1 voice");
    if (!(kind.gap >= 0)) Reject(i, "gap", "a gap of 0 seconds or more");
    if (kind.file.empty()) Reject(i, "file", "a .wav file under " + std::string(kFolder) + "/");
    try {
      // ReadWav names only the path, so its error is thrown again with the entry's index and
      // field.
      shapes.push_back(Measure(ReadWav(folder / kind.file)));
    } catch (const std::invalid_argument& error) {
      Reject(i, "file", std::string("a sound file: ") + error.what());
    }
  }
  // Stored only once the whole list has passed; a rejected entry leaves the earlier shapes and
  // folder in place.
  shapes_ = std::move(shapes);
  folder_ = folder;
}

void SoundBank::Reflect(Reflector& r) {
  r.Field("sounds", _sounds);
  r.Field("headroom", _headroom);
}

void SoundBank::OnLoaded() { LoadFiles(ResourceStore::Current().DataDir() / kFolder); }

}  // namespace engine
