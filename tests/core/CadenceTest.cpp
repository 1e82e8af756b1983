#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Cadence.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Notes the game time of every beat of a cadence `interval` apart.
class Drummer : public Component {
  ENGINE_COMPONENT(Drummer)
 public:
  std::vector<double> beats;
  Routine Play(double interval) {
    Cadence beat;
    for (;;) {
      beats.push_back(Time::GameTime());
      co_await beat.Next(interval);
    }
  }
};

double MeanInterval(const std::vector<double>& beats) {
  return (beats.back() - beats.front()) / static_cast<double>(beats.size() - 1);
}

// A time scale of 2 gives each frame 1/30 s of game time: a 30 fps frame.
TEST(CadenceTest, MeanIntervalIsExactAtAnyFrameRate) {
  for (float timeScale : {1.0f, 2.0f}) {
    for (double factor : {1.0, 1.05, 1.10, 1.25}) {
      World world;
      Time::SetTimeScale(timeScale);
      auto& drummer = world.CreateObject("drummer").AddComponent<Drummer>();
      const double interval = 0.3 / factor;
      drummer.StartRoutine(drummer.Play(interval));
      world.RunFrames(static_cast<uint64_t>(60 * 60 / timeScale));  // a minute of game time
      EXPECT_NEAR(MeanInterval(drummer.beats), interval, interval * 0.01)
          << "factor " << factor << " at " << 60 / timeScale << " fps";
      Time::SetTimeScale(1);
    }
  }
}

// A wait that ends a little late keeps the beat; one held up for longer than
// an interval (its routine waited on something else) starts over from now.
TEST(CadenceTest, ALateBeatKeepsTimeAndAHeldUpOneStartsOver) {
  World world;
  Cadence beat;
  world.RunFrames(1);
  beat.Next(0.3);
  EXPECT_NEAR(beat.Due(), 0.3, 1e-9) << "counted from the first beat, not from this frame";
  world.RunFrames(60);
  beat.Next(0.3);
  EXPECT_NEAR(beat.Due(), Time::GameTime() + 0.3, 1e-9) << "no burst of missed beats";
}

}  // namespace
