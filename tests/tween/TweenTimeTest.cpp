/*
 * Checks where a tween's value stands at a given time. Each test starts tweens, runs a known
 * number of 1/60 s frames and compares the target with a value worked out from ease, duration,
 * delay, loops and time scale. Values midway are compared with a tolerance, while end values must
 * match exactly.
 */
#include "TweenFixture.h"

using namespace engine;

namespace {

using TweenTime = TweenFixture;

TEST_F(TweenTime, MoveGoesByItsEaseAndLandsExactlyOnTheEnd) {
  Tween::Move(box, {6, 0, -3}, 0.5f).SetEase(Ease::Linear);
  RunSeconds(0.25);
  EXPECT_NEAR(box.Position().x, 3, 1e-4);
  EXPECT_NEAR(box.Position().z, -1.5, 1e-4);
  RunSeconds(0.25);
  EXPECT_EQ(box.Position(), glm::vec3(6, 0, -3));
  EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenTime, TheDefaultEaseIsOutQuad) {
  Tween::Scale(box, 3.0f, 1.0f);  // from 1 to 3
  RunSeconds(0.5);
  // The range is 2 wide and OutQuad gives 0.75 at half time, so the expected scale is 1 + 1.5 =
  // 2.5.
  EXPECT_NEAR(box.LocalScale().y, 1 + 2 * 0.75f, 1e-4);
}

TEST_F(TweenTime, MoveIsInTheWorldAndLocalMoveUnderTheParent) {
  Transform& parent = world.CreateObject("Parent").GetTransform();
  parent.SetPosition({10, 0, 0});
  Transform& mover = world.CreateObject("Mover", &parent).GetTransform();
  Transform& localMover = world.CreateObject("LocalMover", &parent).GetTransform();
  Tween::Move(mover, {12, 0, 0}, 0.2f);
  Tween::LocalMove(localMover, {0, 0, 4}, 0.2f);
  RunSeconds(0.2);
  // The parent stands at x = 10, so the world goal of 12 is 2 in local terms. The other mover's
  // goal is already local and is reached as given.
  EXPECT_EQ(mover.LocalPosition(), glm::vec3(2, 0, 0));
  EXPECT_EQ(localMover.LocalPosition(), glm::vec3(0, 0, 4));
}

TEST_F(TweenTime, AtTimeScaleZeroUnscaledTweensRunWhileScaledOnesFreeze) {
  Transform& scaled = world.CreateObject("Scaled").GetTransform();
  Tween::LocalMove(scaled, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Tween::LocalMove(box, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  RunSeconds(0.25);
  // Both tweens are halfway here. The half second that follows is more than the unscaled one needs
  // to finish, while the scaled one gains nothing and still has 0.25 s to run afterwards.
  Time::SetTimeScale(0);
  RunSeconds(0.5);
  EXPECT_EQ(box.LocalPosition().x, 1) << "unscaled: ran on through the pause";
  EXPECT_NEAR(scaled.LocalPosition().x, 0.5, 1e-4) << "scaled: held where the pause found it";
  Time::SetTimeScale(1);
  RunSeconds(0.25);
  EXPECT_EQ(scaled.LocalPosition().x, 1);
}

TEST_F(TweenTime, SlowMotionStretchesOnlyScaledTweens) {
  Transform& scaled = world.CreateObject("Scaled").GetTransform();
  Time::SetTimeScale(0.5f);
  Tween::LocalMove(scaled, {1, 0, 0}, 0.5f).SetEase(Ease::Linear);
  Tween::LocalMove(box, {1, 0, 0}, 0.5f).SetEase(Ease::Linear).SetIgnoreTimeScale();
  // At half speed, 0.5 s of frames is 0.25 s of scaled time, half of the scaled tween's duration.
  RunSeconds(0.5);
  EXPECT_EQ(box.LocalPosition().x, 1);
  EXPECT_NEAR(scaled.LocalPosition().x, 0.5, 1e-4);
}

TEST_F(TweenTime, ADelayedTweenHoldsThenStartsFromWhereTheTargetStandsThen) {
  Tween::LocalMove(box, {3, 0, 0}, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
  RunSeconds(0.25);
  EXPECT_EQ(box.LocalPosition().x, 0) << "still waiting";
  box.SetLocalPosition({1, 0, 0});  // moved by something else during the delay
  // The first quarter second uses up the delay, the next is half the run: from 1 to 3, halfway is
  // 2. A start value read when the tween was made would give 1.5.
  RunSeconds(0.25 + 0.25);
  EXPECT_NEAR(box.LocalPosition().x, 2, 1e-4) << "halfway from 1, not from 0";
  RunSeconds(0.25);
  EXPECT_EQ(box.LocalPosition().x, 3);
}

TEST_F(TweenTime, AZeroSecondTweenLandsOnItsFirstFrame) {
  int completions = 0;
  Tween::LocalMove(box, {5, 0, 0}, 0).OnComplete([&] { ++completions; });
  world.Frame();
  EXPECT_EQ(box.LocalPosition().x, 5);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTime, LoopsRestartOrComeBackAndCompleteAfterTheLastRun) {
  Gauge& restart = box.GetGameObject().AddComponent<Gauge>();
  Gauge& yoyo = world.CreateObject("Yoyo").AddComponent<Gauge>();
  int completions = 0;
  auto valueTween = [&](Gauge& gauge, LoopMode mode) {
    return Tween::Value<float>(gauge, 0, 1, 0.5f, [&gauge](float v) { gauge.SetValue(v); })
        .SetEase(Ease::Linear)
        .SetLoops(3, mode)
        .OnComplete([&] { ++completions; });
  };
  valueTween(restart, LoopMode::Restart);
  valueTween(yoyo, LoopMode::Yoyo);
  // One run is 0.5 s, so 0.6 s is 1.2 runs. The checks below fall at 2.2 runs and at 3, where the
  // yoyo is on its forward run and so also ends at 1.
  RunSeconds(0.6);
  EXPECT_NEAR(restart.value, 0.2, 1e-4) << "a fifth into its second run, from the start again";
  EXPECT_NEAR(yoyo.value, 0.8, 1e-4) << "a fifth of the way back";
  RunSeconds(0.5);
  EXPECT_NEAR(restart.value, 0.2, 1e-4);
  EXPECT_NEAR(yoyo.value, 0.2, 1e-4) << "forth again";
  EXPECT_EQ(completions, 0);
  RunSeconds(0.4);
  EXPECT_EQ(restart.value, 1);
  EXPECT_EQ(yoyo.value, 1);
  EXPECT_EQ(completions, 2);
  // Runs on past the end to show that neither completion repeats.
  RunSeconds(1);
  EXPECT_EQ(completions, 2);
}

}  // namespace
