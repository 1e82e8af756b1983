/*
 * Runs coroutines on components and counts their steps over frames of 1/60 s. StartRoutine runs a
 * routine up to its first wait, and later frames resume it when that wait is over. The tests cover
 * scaled and real-time waits, nested routines, delayed calls by name, and the ways a routine ends:
 * by its handle, by deactivation or with its object.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Counts ticks of a routine that waits `seconds` between them.
class Ticker : public Component {
  ENGINE_COMPONENT(Ticker)
 public:
  int ticks = 0;
  // Counts before it waits, so the first tick falls inside StartRoutine. The same awaiter is
  // awaited again in each round, so it must start a fresh wait each time.
  Routine Tick(WaitAwaiter wait) {
    for (;;) {
      ++ticks;
      co_await wait;
    }
  }
};

struct Parent : Component {
  ENGINE_COMPONENT(Parent)
  std::vector<int> steps;
  Routine Child() {
    steps.push_back(2);
    co_await NextFrame();
    steps.push_back(3);
  }
  // The child runs at once up to its own wait, which gives 1, 2. When it ends, this routine goes
  // on in the same frame, which gives 3, 4.
  Routine Run() {
    steps.push_back(1);
    co_await Child();
    steps.push_back(4);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  World world;
  Ticker& ticker = world.CreateObject("ticker").AddComponent<Ticker>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartRoutine) {
  ticker.StartRoutine(ticker.Tick(NextFrame()));
  EXPECT_EQ(ticker.ticks, 1);
  world.Frame();
  EXPECT_EQ(ticker.ticks, 2) << "one step a frame";
}

TEST(RoutineTimeTest, ScaledWaitFollowsTimeScale) {
  struct Case {
    float timeScale;
    uint64_t frames;
    int expectedTicks;
  };
  // One tick at start, then one per second of game time.
  for (Case c : {Case{1.0f, 61, 2}, Case{0.3f, 180, 1}, Case{0.3f, 201, 2}, Case{0.0f, 600, 1}}) {
    // A new World for each case resets the clock. At scale 0.3, 180 frames are 0.9 s of game time,
    // short of the second tick, while 201 frames are 1.005 s.
    World fresh;
    auto& t = fresh.CreateObject("t").AddComponent<Ticker>();
    Time::SetTimeScale(c.timeScale);
    t.StartRoutine(t.Tick(Wait(1.0)));
    fresh.RunFrames(c.frames);
    EXPECT_EQ(t.ticks, c.expectedTicks) << "scale " << c.timeScale << " after " << c.frames << " frames";
  }
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale) {
  Time::SetTimeScale(0);
  ticker.StartRoutine(ticker.Tick(WaitRealtime(0.5)));
  // 31 frames are 0.52 s, enough for one wait of 0.5 s but not for two.
  world.RunFrames(31);
  EXPECT_EQ(ticker.ticks, 2);
}

TEST_F(RoutineTest, StopRoutineAndObjectDestructionEndTheRoutine) {
  auto handle = ticker.StartRoutine(ticker.Tick(NextFrame()));
  world.Frame();
  ticker.StopRoutine(handle);
  world.RunFrames(3);
  EXPECT_EQ(ticker.ticks, 2);
  EXPECT_FALSE(ticker.IsRoutineRunning(handle));

  ticker.StartRoutine(ticker.Tick(NextFrame()));
  Destroy(ticker.GetGameObject());
  world.RunFrames(3);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(RoutineTest, DeactivatedObjectStopsItsRoutines) {
  ticker.StartRoutine(ticker.Tick(NextFrame()));
  ticker.GetGameObject().SetActive(false);
  world.RunFrames(3);
  ticker.GetGameObject().SetActive(true);
  world.RunFrames(3);
  // The one tick is from StartRoutine: activating the object again does not revive the routine.
  EXPECT_EQ(ticker.ticks, 1);
}

TEST_F(RoutineTest, RoutineAwaitsChildRoutine) {
  auto& parent = world.CreateObject("p").AddComponent<Parent>();
  parent.StartRoutine(parent.Run());
  EXPECT_EQ(parent.steps, (std::vector<int>{1, 2}));
  world.Frame();
  EXPECT_EQ(parent.steps, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(RoutineTest, CancelledInvokeNeverRuns) {
  int fired = 0, kept = 0;
  ticker.Invoke("Explode", 0.5f, [&] { ++fired; });
  ticker.Invoke("Keep", 0.5f, [&] { ++kept; });
  EXPECT_TRUE(ticker.IsInvoking("Explode"));
  world.RunFrames(10);
  ticker.CancelInvoke("Explode");
  EXPECT_FALSE(ticker.IsInvoking("Explode"));
  // 50 frames in all are 0.83 s, so the call that was kept has come due and the cancelled one
  // would have too.
  world.RunFrames(40);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(kept, 1);
}

TEST_F(RoutineTest, TimeAdvancesByFixedFrames) {
  Time::SetTimeScale(0.5f);
  world.RunFrames(60);
  EXPECT_NEAR(Time::UnscaledTime(), 1.0, 1e-6);
  EXPECT_NEAR(Time::GameTime(), 0.5, 1e-6);
  EXPECT_EQ(Time::FrameCount(), 60u);
}

}  // namespace
