/*
 * Decides which effects and music sound, on which channel and how loudly, and passes that on to a
 * backend if one is set. Play merges close repeats, picks a channel, fits the gain under the
 * bank's headroom and may cut less important voices for room. PlayMusic begins cross-fades and
 * AfterRoutines advances them, both on the mixer's own records, so its choices don't depend on a
 * backend. Sounds are known by their index in the current bank, so UseBank resets whatever is kept
 * by index.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "engine/core/Time.h"

namespace engine {

Mixer::Mixer() { started_.reserve(kEffectChannels); }

Mixer::~Mixer() = default;

void Mixer::UseBank(std::shared_ptr<const SoundBank> bank) {
  // The channels are stopped first, because the tables cleared below are what tells which of them
  // were used.
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (backend_ && voices_[channel].sound != kNone) backend_->Stop(static_cast<int32_t>(channel), 0);
  }
  for (size_t side = 0; side < music_.size(); ++side) {
    if (backend_ && music_[side].sound != kNone) backend_->Stop(MusicChannel(side), 0);
  }
  voices_ = {};
  music_ = {};
  bank_ = std::move(bank);
  const size_t count = bank_ ? bank_->Sounds().size() : 0;
  counts_.assign(count, Counts{});
  // Minus infinity lets the first Play of each sound pass the gap test at any clock time.
  lastStart_.assign(count, -std::numeric_limits<double>::infinity());
  startedInFrame_.assign(count, 0);
  started_.clear();
  if (backend_ && bank_) backend_->Prepare(*bank_);
}

void Mixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = std::move(backend);
  // Bank and backend may come in either order: whichever is set second brings about the Prepare.
  if (backend_ && bank_) backend_->Prepare(*bank_);
}

bool Mixer::Sounding(const Voice& voice, double now) const {
  // A finished voice keeps its sound until its channel is reused, so only the elapsed time tells
  // that it has ended. A voice with a sound implies a bank, as UseBank clears the voices.
  return voice.sound != kNone && now - voice.start < bank_->Shape(voice.sound).seconds;
}

float Mixer::EffectsLoad(double secondsAhead) const {
  if (!bank_) return 0;
  const double at = Time::UnscaledTime() + secondsAhead;
  float load = 0;
  for (const Voice& voice : voices_) {
    if (voice.sound != kNone) load += voice.gain * bank_->Shape(voice.sound).PeakAt(at - voice.start);
  }
  return load;
}

bool Mixer::Play(std::string_view name) {
  const std::optional<size_t> found = bank_ ? bank_->Find(name) : std::nullopt;
  if (!found) return false;
  const size_t sound = *found;
  const SoundKind& kind = bank_->Sounds()[sound];
  Counts& counts = counts_[sound];
  const double now = Time::UnscaledTime();
  // With a gap of 0.05 s, a repeat 0.03 s after the last start is merged into it. Only real starts
  // set lastStart_, so refused calls don't prolong the gap.
  if (now - lastStart_[sound] < kind.gap) {
    ++counts.merged;
    return false;
  }
  const int32_t channel = ChannelFor(sound, now);
  // The voice now on the chosen channel is left out of the load, since this sound will take its
  // place.
  float gain = std::min(kind.volume, Room(sound, channel, now));
  // Each turn silences one voice, and the loop ends when the full volume fits or no voice of lower
  // priority is left.
  while (gain < kind.volume && CutOldestBelow(kind.priority, channel, now)) {
    gain = std::min(kind.volume, Room(sound, channel, now));
  }
  // Were the share 0.25, a sound of volume 0.8 would need a gain of at least 0.2 to be started.
  if (gain < kind.volume * kQuietestShare) {
    ++counts.dropped;
    return false;
  }
  if (gain < kind.volume) ++counts.quietened;
  Voice& voice = voices_[static_cast<size_t>(channel)];
  if (voice.sound != kNone && Sounding(voice, now)) ++counts_[voice.sound].replaced;
  // The gain is kept without the effects volume, so headroom is reckoned at full volume and
  // SetVolumes can rescale a sounding voice.
  voice = Voice{sound, now, gain};
  lastStart_[sound] = now;
  NoteStart(sound, channel, gain);
  if (backend_) backend_->Start(channel, sound, gain * effectsVolume_, false, 0);
  return true;
}

// A free channel; else, when this sound already has all its voices, its
// oldest; else the oldest of all.
int32_t Mixer::ChannelFor(size_t sound, double now) const {
  int32_t free = -1, oldest = -1, oldestOwn = -1;
  int32_t own = 0;
  const auto older = [this](int32_t channel, int32_t than) {
    return than < 0 || voices_[static_cast<size_t>(channel)].start < voices_[static_cast<size_t>(than)].start;
  };
  for (int32_t channel = 0; channel < kEffectChannels; ++channel) {
    const Voice& voice = voices_[static_cast<size_t>(channel)];
    if (!Sounding(voice, now)) {
      if (free < 0) free = channel;
      continue;
    }
    if (older(channel, oldest)) oldest = channel;
    if (voice.sound != sound) continue;
    ++own;
    if (older(channel, oldestOwn)) oldestOwn = channel;
  }
  // Tested before the free channels: a sound limited to two voices replaces its own older one even
  // while other channels are idle.
  if (own >= bank_->Sounds()[sound].voices) return oldestOwn;
  return free >= 0 ? free : oldest;
}

// The largest gain at which `sound`, started now on `replacing`'s channel,
// keeps every moment of its length within the headroom: the other voices'
// peaks are summed over the two blocks each of its blocks may straddle.
float Mixer::Room(size_t sound, int32_t replacing, double now) const {
  const SoundShape& shape = bank_->Shape(sound);
  float room = std::numeric_limits<float>::infinity();
  for (size_t block = 0; block < shape.blockPeaks.size(); ++block) {
    const float peak = shape.blockPeaks[block];
    // A silent block sets no limit, and dividing by its peak would fail.
    if (peak <= 0) continue;
    const double at = now + static_cast<double>(block) * SoundShape::kBlockSeconds;
    float load = 0;
    for (int32_t channel = 0; channel < kEffectChannels; ++channel) {
      const Voice& voice = voices_[static_cast<size_t>(channel)];
      if (channel == replacing || voice.sound == kNone) continue;
      const SoundShape& other = bank_->Shape(voice.sound);
      const double into = at - voice.start;
      // Blocks of two voices seldom line up: one starting 0.3 of a block into another's covers the
      // rest of that block and the start of the next, so the louder of the two counts.
      load += voice.gain * std::max(other.PeakAt(into), other.PeakAt(into + SoundShape::kBlockSeconds));
    }
    // With a headroom of 1, a load of 0.4 and a peak of 0.8, this block allows a gain of 0.75.
    room = std::min(room, (bank_->Headroom() - load) / peak);
  }
  // A load above the headroom gives 0, not a negative gain. A sound with no audible block gives
  // infinity, which Play caps at the sound's volume.
  return std::max(0.0f, room);
}

bool Mixer::CutOldestBelow(int32_t priority, int32_t keep, double now) {
  int32_t oldest = -1;
  for (int32_t channel = 0; channel < kEffectChannels; ++channel) {
    const Voice& voice = voices_[static_cast<size_t>(channel)];
    // Only strictly lower priorities qualify, so equals never cut each other; `keep` is passed
    // over because its voice is being replaced anyway.
    if (channel == keep || !Sounding(voice, now) || bank_->Sounds()[voice.sound].priority >= priority) continue;
    if (oldest < 0 || voice.start < voices_[static_cast<size_t>(oldest)].start) oldest = channel;
  }
  if (oldest < 0) return false;
  Voice& cut = voices_[static_cast<size_t>(oldest)];
  ++counts_[cut.sound].cut;
  // Cleared at once, so the next call of Room no longer counts it, although the device is still
  // fading it out.
  cut = Voice{};
  if (backend_) backend_->Stop(oldest, kCutFadeSeconds);
  return true;
}

void Mixer::NoteStart(size_t sound, int32_t channel, float gain) {
  const uint64_t frame = Time::FrameCount();
  // The first start in a new frame clears the notes of the last one, so no call at the frame's
  // beginning is needed.
  if (frame != startedFrame_) {
    started_.clear();
    std::fill(startedInFrame_.begin(), startedInFrame_.end(), 0u);
    startedFrame_ = frame;
  }
  started_.push_back(Started{sound, channel, gain});
  Counts& counts = counts_[sound];
  ++counts.started;
  counts.busiestFrame = std::max(counts.busiestFrame, ++startedInFrame_[sound]);
}

std::span<const Mixer::Started> Mixer::StartedThisFrame() const {
  // Old notes stay until the next start; comparing frames keeps them from passing as this frame's.
  if (startedFrame_ != Time::FrameCount()) return {};
  return started_;
}

void Mixer::PrintCounts(std::ostream& out) const {
  for (size_t sound = 0; sound < counts_.size(); ++sound) {
    const Counts& c = counts_[sound];
    if (c.started + c.merged + c.dropped == 0) continue;
    out << bank_->Sounds()[sound].name << " started " << c.started << " merged " << c.merged << " replaced "
        << c.replaced << " quietened " << c.quietened << " dropped " << c.dropped << " cut " << c.cut
        << " busiest frame " << c.busiestFrame << '\n';
  }
}

void Mixer::PlayMusic(std::string_view name, float fadeSeconds) {
  const std::optional<size_t> found = bank_ ? bank_->Find(name) : std::nullopt;
  // An unknown name, or no bank, acts as a request for silence and fades out the current track.
  const size_t sound = found ? *found : kNone;
  MusicSide& playing = music_[current_];
  // Asking again for a track that is playing or fading in changes nothing. One that is fading out
  // has a target of 0 and is started afresh on the next side.
  if (playing.sound == sound && (sound == kNone || playing.target == 1)) return;
  const float perSecond = fadeSeconds > 0 ? 1.0f / fadeSeconds : std::numeric_limits<float>::infinity();
  // A fourth track within one fade cuts the oldest short.
  const size_t next = (current_ + 1) % music_.size();
  if (music_[next].sound != kNone && backend_) backend_->Stop(MusicChannel(next), kCutFadeSeconds);
  music_[next] = MusicSide{};
  if (playing.sound != kNone) {
    playing.target = 0;
    playing.perSecond = perSecond;
    if (backend_) backend_->Stop(MusicChannel(current_), fadeSeconds);
  }
  // For silence current_ stays on the side fading out, so a later track still takes the side after
  // it.
  if (sound == kNone) return;
  current_ = next;
  const float gain = bank_->Sounds()[sound].volume * musicVolume_;
  // The gain is recorded as already sent, so AfterRoutines sends another only if the music volume
  // changes.
  music_[current_] = MusicSide{sound, 0, 1, perSecond, gain};
  if (backend_) backend_->Start(MusicChannel(current_), sound, gain, true, fadeSeconds);
}

void Mixer::SetVolumes(int32_t music, int32_t effects) {
  // Just stored here; AfterRoutines passes it on to the music sides. Values outside 0 to 100 are
  // clamped, so 150 acts as 100.
  musicVolume_ = static_cast<float>(std::clamp(music, 0, 100)) / 100.0f;
  const float effectsVolume = static_cast<float>(std::clamp(effects, 0, 100)) / 100.0f;
  if (effectsVolume == effectsVolume_) return;
  effectsVolume_ = effectsVolume;
  if (!backend_ || !bank_) return;
  const double now = Time::UnscaledTime();
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    const Voice& voice = voices_[channel];
    // A voice with gain 0.6 goes to 0.3 when the effects volume is set to 50.
    if (Sounding(voice, now)) backend_->SetGain(static_cast<int32_t>(channel), voice.gain * effectsVolume_);
  }
}

// The fades, as the device runs them: linear, so the two sides always add up
// to one track's loudness. A change of the music volume reaches a side once
// its fade-in is over (the device owns the volume while it fades).
void Mixer::AfterRoutines() {
  if (!bank_) return;
  const float step = Time::UnscaledDeltaTime();
  for (size_t side = 0; side < music_.size(); ++side) {
    MusicSide& music = music_[side];
    if (music.sound == kNone) continue;
    // A fade of 2 s moves by 0.5 a second, so a frame of 0.1 s changes it by 0.05; min and max
    // stop it at the target.
    const float change = music.perSecond * step;
    music.fade = music.target > music.fade ? std::min(music.target, music.fade + change)
                                           : std::max(music.target, music.fade - change);
    if (music.fade <= 0 && music.target <= 0) {
      // Needs no Stop, as PlayMusic already gave the device one with the fade's length.
      music = MusicSide{};
      continue;
    }
    // This also passes over sides fading out, whose device fade a new gain could disturb.
    if (music.fade < 1) continue;
    const float gain = bank_->Sounds()[music.sound].volume * musicVolume_;
    if (gain != music.sentGain && backend_) backend_->SetGain(MusicChannel(side), gain);
    music.sentGain = gain;
  }
}

}  // namespace engine
