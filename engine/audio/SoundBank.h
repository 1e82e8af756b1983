#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// One sound the mixer can play, and how many of it may sound at once.
struct SoundKind {
  std::string name;
  std::string file;         // under data/audio/
  float volume = 1;         // 0..1 of full scale, before the player's volume
  int32_t voices = 2;       // at most this many at once; a new one takes the oldest one's place
  float gap = 0.03f;        // seconds: a repeat sooner than this is heard as the same sound
  int32_t priority = 0;     // a sound with no room cuts short sounds of lower priority

  void Reflect(Reflector& r) {
    r.Field("name", name);
    r.Field("file", file);
    r.Field("volume", volume);
    r.Field("voices", voices);
    r.Field("gap", gap);
    r.Field("priority", priority);
  }
};

// How loud a sound is over its length: the peak of each block of
// kBlockSeconds, 0..1 of full scale.
struct SoundShape {
  static constexpr double kBlockSeconds = 0.02;
  double seconds = 0;
  std::vector<float> blockPeaks;

  float PeakAt(double secondsIn) const;
};

// Every sound of the game with its limits, and the share of full scale the
// effects may add up to (the rest is the music's). Loading reads each file
// and measures it, so a missing or broken file fails at start-up.
class SoundBank final : public DataAsset {
  ENGINE_ASSET(SoundBank)

 public:
  static constexpr const char* kFolder = "audio";

  SoundBank() = default;
  SoundBank(std::vector<SoundKind> sounds, float headroom);

  const std::vector<SoundKind>& Sounds() const { return _sounds; }
  std::optional<size_t> Find(std::string_view name) const;
  const SoundShape& Shape(size_t sound) const { return shapes_[sound]; }
  std::filesystem::path FilePath(size_t sound) const { return folder_ / _sounds[sound].file; }
  float Headroom() const { return _headroom; }

  // Checks the list and measures every file under `folder`. Throws
  // std::invalid_argument naming the field or the file.
  void LoadFiles(const std::filesystem::path& folder);

  void Reflect(Reflector& r) override;
  void OnLoaded() override;

 private:
  std::vector<SoundKind> _sounds;
  float _headroom = 0.7f;
  std::vector<SoundShape> shapes_;
  std::filesystem::path folder_;
};

}  // namespace engine
