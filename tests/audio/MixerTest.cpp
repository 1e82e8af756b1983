#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "SoundFiles.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"

namespace {

using engine::Mixer;
using engine::SoundKind;

// What a device would have been told, in order.
struct RecordingBackend final : engine::AudioBackend {
  struct Call {
    std::string what;
    int32_t channel;
    size_t sound;
    float gain;
    bool loop;
    float fadeSeconds;
  };
  std::vector<Call>* calls;
  explicit RecordingBackend(std::vector<Call>& into) : calls(&into) {}
  void Prepare(const engine::SoundBank& bank) override {
    calls->push_back({"prepare", 0, bank.Sounds().size(), 0, false, 0});
  }
  void Start(int32_t channel, size_t sound, float gain, bool loop, float fadeInSeconds) override {
    calls->push_back({"start", channel, sound, gain, loop, fadeInSeconds});
  }
  void SetGain(int32_t channel, float gain) override { calls->push_back({"gain", channel, 0, gain, false, 0}); }
  void Stop(int32_t channel, float fadeOutSeconds) override {
    calls->push_back({"stop", channel, 0, 0, false, fadeOutSeconds});
  }
};

class MixerTest : public ::testing::Test {
 protected:
  Mixer& UseBank(const std::vector<TestSound>& sounds, float headroom = 0.7f) {
    bank = MakeBank(folder, sounds, headroom);
    Mixer& mixer = world.GetSubsystem<Mixer>();
    mixer.UseBank(bank);
    return mixer;
  }
  size_t Sounding(const Mixer& mixer, size_t sound) const {
    const double now = engine::Time::UnscaledTime();
    return static_cast<size_t>(std::count_if(mixer.Voices().begin(), mixer.Voices().end(), [&](const Mixer::Voice& v) {
      return v.sound == sound && now - v.start < bank->Shape(sound).seconds;
    }));
  }

  TempFolder folder;
  engine::World world;
  std::shared_ptr<engine::SoundBank> bank;
};

// A burst of one sound: how many Play calls each frame, and what the mixer made of them.
struct BurstCase {
  const char* name;
  int32_t voices;
  float gap;
  double seconds;
  std::vector<int> playsPerFrame;
  uint32_t started, merged, replaced;
};

class MixerBurstTest : public MixerTest, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(MixerBurstTest, KeepsToTheVoiceLimitAndTheGap) {
  const BurstCase& c = GetParam();
  Mixer& mixer = UseBank({{SoundKind{"Shot", "", 0.3f, c.voices, c.gap}, c.seconds, 0.9}});
  for (int plays : c.playsPerFrame) {
    for (int i = 0; i < plays; ++i) mixer.Play("Shot");
    EXPECT_LE(Sounding(mixer, 0), static_cast<size_t>(c.voices));
    EXPECT_LE(mixer.StartedThisFrame().size(), static_cast<size_t>(c.voices));
    world.RunFrames(1);
  }
  const Mixer::Counts& counts = mixer.CountsOf(0);
  EXPECT_EQ(counts.started, c.started);
  EXPECT_EQ(counts.merged, c.merged);
  EXPECT_EQ(counts.replaced, c.replaced);
  EXPECT_EQ(counts.dropped, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, MixerBurstTest,
    ::testing::Values(
        // Twenty guns firing in one frame are one shot.
        BurstCase{"TwentyInOneFrame", 3, 0.05f, 0.2, {20}, 1, 19, 0},
        // With no gap, a fourth shot takes the place of the oldest of three.
        BurstCase{"EveryFrameNoGap", 3, 0.0f, 0.5, {1, 1, 1, 1, 1, 1}, 6, 0, 3},
        // Repeats sooner than the gap (40 ms: two frames) merge; the third frame's starts.
        BurstCase{"EveryFrameWithGap", 4, 0.04f, 0.5, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 3, 6, 0},
        // Short shots that end before the next need no replacing.
        BurstCase{"ShortAndSpaced", 1, 0.0f, 0.03, {1, 0, 0, 1, 0, 0, 1}, 3, 0, 0}),
    [](const auto& row) { return std::string(row.param.name); });

// A busy wave: many kinds, several plays a frame for two seconds. The sum of
// what was started, mixed sample by sample as a device would, never goes
// over the headroom, though every sound alone is louder than half of it.
TEST_F(MixerTest, ABusyWaveNeverClips) {
  std::vector<TestSound> sounds;
  for (int i = 0; i < 8; ++i) {
    sounds.push_back({SoundKind{"Sound" + std::to_string(i), "", 0.45f, 3, 0.03f}, 0.1 + 0.07 * i, 0.9});
  }
  const float headroom = 0.7f;
  Mixer& mixer = UseBank(sounds, headroom);
  std::vector<std::vector<int16_t>> samples;
  for (size_t i = 0; i < sounds.size(); ++i) samples.push_back(engine::ReadWav(bank->FilePath(i)).samples);

  struct Heard {
    size_t sound;
    double start, end;
    float gain;
  };
  std::vector<Heard> heard;
  std::vector<size_t> onChannel(Mixer::kEffectChannels, SIZE_MAX);
  std::mt19937 random(7);
  for (int frame = 0; frame < 120; ++frame) {
    const double now = engine::Time::UnscaledTime();
    for (int play = 0; play < 5; ++play) mixer.Play("Sound" + std::to_string(random() % sounds.size()));
    for (const Mixer::Started& started : mixer.StartedThisFrame()) {
      // A new voice on a channel cuts the one before it short.
      size_t& previous = onChannel[static_cast<size_t>(started.channel)];
      if (previous != SIZE_MAX) heard[previous].end = now;
      previous = heard.size();
      heard.push_back({started.sound, now, now + bank->Shape(started.sound).seconds, started.gain});
    }
    world.RunFrames(1);
  }
  constexpr int kRate = 22050;
  std::vector<double> mix(static_cast<size_t>(3.0 * kRate), 0.0);
  for (const Heard& voice : heard) {
    const auto first = static_cast<size_t>(std::lround(voice.start * kRate));
    const auto last = std::min(mix.size(), static_cast<size_t>(std::lround(voice.end * kRate)));
    for (size_t i = first; i < last && i - first < samples[voice.sound].size(); ++i) {
      mix[i] += voice.gain * samples[voice.sound][i - first] / 32767.0;
    }
  }
  double loudest = 0;
  for (double s : mix) loudest = std::max(loudest, std::abs(s));
  EXPECT_LE(loudest, headroom + 1e-3);
  EXPECT_GT(loudest, 0.4) << "the wave is heard, not silenced";
  uint32_t quietened = 0, dropped = 0, started = 0;
  for (size_t i = 0; i < sounds.size(); ++i) {
    quietened += mixer.CountsOf(i).quietened;
    dropped += mixer.CountsOf(i).dropped;
    started += mixer.CountsOf(i).started;
  }
  EXPECT_GT(quietened + dropped, 0u) << "the wave was busy enough to need the headroom";
  EXPECT_GT(started, 60u);
}

// With the headroom taken by explosions, a level-up still sounds in full:
// the oldest sounds of lower priority make way for it.
TEST_F(MixerTest, AnImportantSoundCutsLesserOnesShort) {
  SoundKind blast{"Blast", "", 0.5f, 3, 0};
  SoundKind levelUp{"LevelUp", "", 0.5f, 1, 0};
  levelUp.priority = 2;
  Mixer& mixer = UseBank({{blast, 1.0, 0.9}, {levelUp, 0.5, 0.9}}, 0.7f);
  ASSERT_TRUE(mixer.Play("Blast"));
  world.RunFrames(2);
  ASSERT_TRUE(mixer.Play("Blast"));
  ASSERT_TRUE(mixer.Play("LevelUp"));
  EXPECT_NEAR(mixer.StartedThisFrame().back().gain, 0.5f, 1e-5);
  EXPECT_EQ(mixer.CountsOf(0).cut, 2u);
  EXPECT_EQ(Sounding(mixer, 0), 0u);
  EXPECT_LE(mixer.EffectsLoad(0), 0.7f);
  blast.priority = 3;  // nothing is cut for a sound that is not more important: it starts quieter
  mixer.UseBank(MakeBank(folder, {{blast, 1.0, 0.9}, {levelUp, 0.5, 0.9}}, 0.7f));
  ASSERT_TRUE(mixer.Play("Blast"));
  ASSERT_TRUE(mixer.Play("LevelUp"));
  EXPECT_EQ(mixer.CountsOf(0).cut, 0u);
  EXPECT_EQ(mixer.CountsOf(1).quietened, 1u);
  EXPECT_LE(mixer.EffectsLoad(0), 0.7f + 1e-5f);
}

TEST_F(MixerTest, MusicCrossFadesAndLoops) {
  Mixer& mixer = UseBank({{SoundKind{"Menu", "", 0.4f, 1, 0}, 1.0, 0.9}, {SoundKind{"Battle", "", 0.4f, 1, 0}, 1.0, 0.9}});
  std::vector<RecordingBackend::Call> calls;
  mixer.SetBackend(std::make_unique<RecordingBackend>(calls));
  mixer.SetVolumes(50, 100);
  mixer.PlayMusic("Menu", 1.0f);
  world.RunFrames(60);
  EXPECT_NEAR(mixer.MusicFade(1), 1.0f, 1e-4);
  EXPECT_NEAR(calls.back().gain, 0.4f * 0.5f, 1e-4) << "its volume times the player's music volume";
  mixer.PlayMusic("Menu", 1.0f);  // the same track goes on as it is
  mixer.PlayMusic("Battle", 1.0f);
  world.RunFrames(30);
  EXPECT_EQ(mixer.Music(), 1u);
  EXPECT_NEAR(mixer.MusicFade(1) + mixer.MusicFade(2), 1.0f, 1e-4) << "half way, the two add up to one track";
  EXPECT_NEAR(mixer.MusicFade(2), 0.5f, 0.05f);
  world.RunFrames(31);
  EXPECT_NEAR(mixer.MusicFade(2), 1.0f, 1e-4);
  EXPECT_EQ(mixer.MusicFade(1), 0.0f);
  // Back to the menu and at once to the battle: nothing is cut short.
  mixer.PlayMusic("Menu", 1.0f);
  world.RunFrames(30);
  mixer.PlayMusic("Battle", 1.0f);
  world.RunFrames(10);
  EXPECT_LE(mixer.MusicFade(0) + mixer.MusicFade(1) + mixer.MusicFade(2), 1.0f + 1e-4);
  EXPECT_EQ(mixer.Music(), 1u);

  // The device fades on its own clock: one call starts a fade, the other ends one.
  using Change = std::tuple<std::string, int32_t, size_t, bool, float>;
  std::vector<Change> startsAndStops;
  for (const auto& call : calls) {
    if (call.what == "start" || call.what == "stop") {
      startsAndStops.emplace_back(call.what, call.channel, call.sound, call.loop, call.fadeSeconds);
    }
  }
  const int32_t first = Mixer::kEffectChannels + 1, second = Mixer::kEffectChannels + 2;
  const int32_t third = Mixer::kEffectChannels;
  EXPECT_EQ(startsAndStops, (std::vector<Change>{{"start", first, 0, true, 1.0f},
                                                 {"stop", first, 0, false, 1.0f},
                                                 {"start", second, 1, true, 1.0f},
                                                 {"stop", second, 0, false, 1.0f},
                                                 {"start", third, 0, true, 1.0f},
                                                 {"stop", third, 0, false, 1.0f},
                                                 {"start", first, 1, true, 1.0f}}));
}

TEST_F(MixerTest, EffectsVolumeScalesWhatIsSentButNotWhatIsDecided) {
  Mixer& mixer = UseBank({{SoundKind{"Tap", "", 0.5f, 2, 0}, 0.5, 0.9}});
  std::vector<RecordingBackend::Call> calls;
  mixer.SetBackend(std::make_unique<RecordingBackend>(calls));
  mixer.SetVolumes(100, 20);
  ASSERT_TRUE(mixer.Play("Tap"));
  EXPECT_EQ(calls.back().what, "start");
  EXPECT_NEAR(calls.back().gain, 0.5f * 0.2f, 1e-5);
  EXPECT_NEAR(mixer.StartedThisFrame()[0].gain, 0.5f, 1e-5);
  mixer.SetVolumes(100, 100);  // a settings change reaches the voice already sounding
  EXPECT_EQ(calls.back().what, "gain");
  EXPECT_NEAR(calls.back().gain, 0.5f, 1e-5);
  world.RunFrames(1);
  EXPECT_TRUE(mixer.StartedThisFrame().empty()) << "the list is this frame's";
  EXPECT_FALSE(mixer.Play("NoSuchSound"));
}

// A broken bank names the line and what was wrong with it.
struct BrokenBankCase {
  const char* name;
  SoundKind second;
  const char* message;
};

class BrokenBankTest : public MixerTest, public ::testing::WithParamInterface<BrokenBankCase> {};

TEST_P(BrokenBankTest, NamesTheFieldAndWhatWasExpected) {
  WriteWav(folder / "good.wav", DyingTone(0.1, 0.5, 440));
  WriteWav(folder / "stereo.wav", DyingTone(0.1, 0.5, 440), 22050, 2);
  WriteFile(folder / "text.wav", "not a sound");
  engine::SoundBank broken({SoundKind{"Good", "good.wav", 1, 1, 0}, GetParam().second}, 0.7f);
  try {
    broken.LoadFiles(folder.Path());
    FAIL() << "loaded";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Banks, BrokenBankTest,
    ::testing::Values(BrokenBankCase{"NoVoices", {"B", "good.wav", 1, 0, 0}, "sounds[1].voices: expected at least 1"},
                      BrokenBankCase{"TooLoud", {"B", "good.wav", 2, 1, 0}, "sounds[1].volume: expected a volume in [0, 1]"},
                      BrokenBankCase{"SameName", {"Good", "good.wav", 1, 1, 0}, "sounds[1].name: expected a name used once"},
                      BrokenBankCase{"Missing", {"B", "gone.wav", 1, 1, 0}, "gone.wav: expected a readable .wav file"},
                      BrokenBankCase{"Stereo", {"B", "stereo.wav", 1, 1, 0}, "stereo.wav: expected one channel"},
                      BrokenBankCase{"NotAWav", {"B", "text.wav", 1, 1, 0}, "text.wav: expected a RIFF WAVE header"}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
