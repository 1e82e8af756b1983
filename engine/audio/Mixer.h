#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <limits>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Subsystem.h"

namespace engine {

// Decides which sounds are heard, so that a crowd never clips: each sound
// has its own voice limit and repeat gap, and all the effects together stay
// within the bank's headroom (a sound that would go over it starts quieter,
// or not at all when hardly anything of it would be heard). Music plays on
// channels of its own and cross-fades. Decisions follow unscaled time
// and are the same with or without a backend.
class Mixer final : public Subsystem {
 public:
  static constexpr int32_t kEffectChannels = 24;
  // Three, so that a track called back during a cross-fade (battle, menu,
  // battle) does not cut the one still fading out.
  static constexpr int32_t kMusicChannels = 3;
  // A sound cut to less than this share of its volume is dropped instead.
  static constexpr float kQuietestShare = 0.2f;
  // A sound cut short fades out over this, so it does not click.
  static constexpr float kCutFadeSeconds = 0.01f;

  struct Started {
    size_t sound;
    int32_t channel;
    float gain;  // before the player's effects volume
  };
  struct Counts {
    uint32_t started = 0;
    uint32_t merged = 0;      // a repeat within the gap
    uint32_t replaced = 0;    // took the place of an older voice
    uint32_t quietened = 0;   // started below its volume for headroom
    uint32_t dropped = 0;     // no headroom left
    uint32_t cut = 0;         // stopped early to make room for a sound of higher priority
    uint32_t busiestFrame = 0;  // the most started in one frame
  };
  struct Voice {
    size_t sound = kNone;
    double start = 0;
    float gain = 0;
  };
  static constexpr size_t kNone = std::numeric_limits<size_t>::max();

  Mixer();
  ~Mixer() override;

  void UseBank(std::shared_ptr<const SoundBank> bank);
  const SoundBank* Bank() const { return bank_.get(); }
  // The device to play on; null for silence.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  bool HasBackend() const { return backend_ != nullptr; }

  // Starts an effect now; false when it was merged or dropped (or unknown).
  bool Play(std::string_view sound);
  // Cross-fades to a looping music track over `fadeSeconds`; the same track
  // again changes nothing. An unknown name fades the music out.
  void PlayMusic(std::string_view sound, float fadeSeconds);
  // The player's volumes, 0..100.
  void SetVolumes(int32_t music, int32_t effects);

  std::span<const Started> StartedThisFrame() const;
  const Counts& CountsOf(size_t sound) const { return counts_[sound]; }
  std::span<const Voice> Voices() const { return voices_; }
  // One line per sound asked for so far: "SoldierShot started 120 merged 31 ...".
  void PrintCounts(std::ostream& out) const;
  // The loudness the effects reach `secondsAhead` from now: the sum of each
  // voice's gain times its peak there.
  float EffectsLoad(double secondsAhead) const;
  // The track fading in (or playing), kNone for none; and its fade, 0..1.
  size_t Music() const { return music_[current_].sound; }
  float MusicFade(int32_t side) const { return music_[static_cast<size_t>(side)].fade; }

  void AfterRoutines() override;

 private:
  struct MusicSide {
    size_t sound = kNone;
    float fade = 0;
    float target = 0;
    float perSecond = 1;
    float sentGain = -1;
  };

  int32_t ChannelFor(size_t sound, double now) const;
  float Room(size_t sound, int32_t replacing, double now) const;
  bool CutOldestBelow(int32_t priority, int32_t keep, double now);
  bool Sounding(const Voice& voice, double now) const;
  void NoteStart(size_t sound, int32_t channel, float gain);
  static int32_t MusicChannel(size_t side) { return kEffectChannels + static_cast<int32_t>(side); }

  std::shared_ptr<const SoundBank> bank_;
  std::unique_ptr<AudioBackend> backend_;
  std::array<Voice, kEffectChannels> voices_{};
  std::array<MusicSide, kMusicChannels> music_{};
  size_t current_ = 0;
  std::vector<Counts> counts_;
  std::vector<double> lastStart_;
  std::vector<uint32_t> startedInFrame_;
  std::vector<Started> started_;
  uint64_t startedFrame_ = 0;
  float musicVolume_ = 1;
  float effectsVolume_ = 1;
};

}  // namespace engine
