/*
 * Exercises the scheduler that runs actions after a delay in game time. Timing::Instance()
 * supplies it, CallAction queues an action, and running world frames of 1/60 s makes it due. Most
 * tests have their actions push a label into `ran`, so that vector shows both what ran and in
 * which order. The later tests cover actions that throw or schedule others, and what happens when
 * the scene or the scheduler goes away.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/common/Timing.h"

using engine::Time;
using engine::World;
using game::Timing;

namespace {

class TimingTest : public ::testing::Test {
 protected:
  World world;
  std::vector<std::string> ran;

  void Schedule(float delay, std::string label) {
    // The label is captured by copy because the action runs long after this call has returned.
    Timing::Instance().CallAction(delay, [this, label] { ran.push_back(label); });
  }
};

TEST_F(TimingTest, DueActionsRunInDelayThenSchedulingOrder) {
  Schedule(0.5f, "first 0.5");
  Schedule(0.2f, "0.2");
  Schedule(0.5f, "second 0.5");

  // 0.2 s is 12 frames and 0.5 s is 30, so 20 frames reach only the first and 40 reach all three.
  world.RunFrames(20);  // a third of a second
  EXPECT_EQ(ran, (std::vector<std::string>{"0.2"}));
  world.RunFrames(20);
  EXPECT_EQ(ran, (std::vector<std::string>{"0.2", "first 0.5", "second 0.5"}));
  EXPECT_EQ(Timing::Instance().PendingCount(), 0u) << "each action runs once";
  world.RunFrames(60);
  EXPECT_EQ(ran.size(), 3u);
}

TEST_F(TimingTest, CountsScaledTime) {
  // 1.25 s of game time at a time scale of 0.3 is about 4.17 s, 250 frames.
  Time::SetTimeScale(0.3f);
  Schedule(1.25f, "summary");
  // 245 frames give 245 / 60 * 0.3 = 1.225 s, just short of 1.25; ten more give 1.275 s.
  world.RunFrames(245);
  EXPECT_TRUE(ran.empty());
  world.RunFrames(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"summary"}));
}

TEST_F(TimingTest, PauseFreezesWaitingActionsButNotDueOnes) {
  Schedule(0.1f, "waiting");
  Time::SetTimeScale(0);
  // With the clock stopped, a delay of 0 is already due, while 0.1 s stays out of reach however
  // many frames pass.
  Schedule(0, "due at once");
  world.RunFrames(600);
  EXPECT_EQ(ran, (std::vector<std::string>{"due at once"}));

  Time::SetTimeScale(1);
  // 0.1 s is six frames; the seventh leaves room for rounding in the summed time.
  world.RunFrames(7);
  EXPECT_EQ(ran, (std::vector<std::string>{"due at once", "waiting"}));
}

TEST_F(TimingTest, FailingActionIsDroppedAndTheOthersStillRun) {
  Schedule(0.1f, "before");
  // Due at the same time as its neighbours and queued between them, so "after" runs only if the
  // exception does not end the pass.
  Timing::Instance().CallAction(0.1f, [] { throw std::runtime_error("target gone"); });
  Schedule(0.1f, "after");
  world.RunFrames(10);
  EXPECT_EQ(ran, (std::vector<std::string>{"before", "after"}));
  EXPECT_EQ(Timing::Instance().PendingCount(), 0u) << "the failed action is not tried again";
}

TEST_F(TimingTest, ActionScheduledByAnActionJoinsTheSamePass) {
  uint64_t outerFrame = 0, innerFrame = 0, laterFrame = 0;
  Timing::Instance().CallAction(0.1f, [&] {
    outerFrame = Time::FrameCount();
    Timing::Instance().CallAction(0, [&] { innerFrame = Time::FrameCount(); });
    Timing::Instance().CallAction(0.04f, [&] { laterFrame = Time::FrameCount(); });
  });
  world.RunFrames(12);
  // 0 means that the action never ran; without this check two actions that never ran would compare
  // as equal below.
  ASSERT_NE(outerFrame, 0u);
  EXPECT_EQ(innerFrame, outerFrame);
  // It already counts this frame's time: 0.04 s is 2.4 frames, so two more.
  EXPECT_EQ(laterFrame, outerFrame + 2);
}

TEST_F(TimingTest, EventHandlerFormIsToldItsSender) {
  Timing* sender = nullptr;
  Timing::Instance().CallAction(0, [&](Timing& from) { sender = &from; });
  world.Frame();
  EXPECT_EQ(sender, &Timing::Instance());
}

TEST_F(TimingTest, PendingActionOutlivesTheScene) {
  engine::GameObject& banner = world.CreateObject("Banner");
  // Reads as false once the banner is gone, which a plain reference could not tell.
  engine::Ref<engine::GameObject> bannerRef = &banner;
  Timing& scheduler = Timing::Instance();
  EXPECT_EQ(scheduler.GetGameObject().Name(), "Timing Object");

  Timing::Instance().CallAction(0.5f, [&] {
    // The scene change takes the banner first, so this throws; the action queued after it must
    // still run.
    if (!bannerRef) throw std::runtime_error("the banner went with its scene");
    ran.push_back("hid the banner");
  });
  Schedule(0.5f, "next action");
  world.RequestSceneChange([] {});
  world.Frame();
  EXPECT_FALSE(bannerRef);
  EXPECT_EQ(&Timing::Instance(), &scheduler) << "the scheduler survives the scene change";

  world.RunFrames(40);
  EXPECT_EQ(ran, (std::vector<std::string>{"next action"}));
}

TEST_F(TimingTest, ANewSchedulerIsMadeWhenTheOldOneIsGone) {
  Timing& first = Timing::Instance();
  engine::Ref<Timing> firstRef = &first;
  engine::Destroy(first.GetGameObject());
  world.Frame();
  // Must hold before the next call to Instance(), or the test would only be using the old
  // scheduler again. `first` is not to be touched from here on.
  ASSERT_FALSE(firstRef);
  Schedule(0, "on the new one");
  world.Frame();
  EXPECT_EQ(ran, (std::vector<std::string>{"on the new one"}));
}

}  // namespace
