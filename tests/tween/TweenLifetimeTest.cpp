/*
 * Checks the ways a tween ends: by finishing, by a kill through its target or its handle, or with
 * its destroyed target, and which completion callbacks run each time. The tests count callbacks in
 * captured locals, advance the fixture's world, then look at the target, the handle and Running().
 * The last two cover handles that no longer drive a tween and settings that are refused.
 */
#include <cmath>
#include <functional>
#include <stdexcept>

#include "TweenFixture.h"

using namespace engine;

namespace {

using TweenLifetime = TweenFixture;

TEST_F(TweenLifetime, CompletionIsCalledOnceAfterTheLastStep) {
  glm::vec3 seenAtCompletion{-1};
  int completions = 0;
  Tween tween = Tween::LocalMove(box, {2, 0, 0}, 0.25f).OnComplete([&] {
    seenAtCompletion = box.LocalPosition();
    ++completions;
  });
  // Runs four times the tween's length, so a repeated completion in a later frame would be
  // counted.
  RunSeconds(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(seenAtCompletion, glm::vec3(2, 0, 0));
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLifetime, KillEndsEveryTweenOnItsTargetAndNoOther) {
  Transform& other = world.CreateObject("Other").GetTransform();
  int boxCompletions = 0;
  int otherCompletions = 0;
  Tween::LocalMove(box, {2, 0, 0}, 0.5f).OnComplete([&] { ++boxCompletions; });
  Tween::Scale(box, 2.0f, 0.5f).OnComplete([&] { ++boxCompletions; });
  Tween::LocalMove(other, {2, 0, 0}, 0.5f).OnComplete([&] { ++otherCompletions; });
  RunSeconds(0.25);
  const glm::vec3 stoppedAt = box.LocalPosition();

  // Kill returns how many tweens it ended: here the move and the scale. The second call below
  // finds none left.
  EXPECT_EQ(Tween::Kill(box), 2u);
  RunSeconds(1);
  EXPECT_EQ(boxCompletions, 0);
  EXPECT_EQ(box.LocalPosition(), stoppedAt) << "a killed tween leaves its target where it stood";
  EXPECT_EQ(otherCompletions, 1);
  EXPECT_EQ(Tween::Kill(box), 0u);
}

TEST_F(TweenLifetime, ACallbackCanKillATweenDueInTheSameFrame) {
  Transform& other = world.CreateObject("Other").GetTransform();
  int otherCompletions = 0;
  // Both tweens are due on frame 15. The count stays 0 only if this callback runs before the other
  // tween completes and the kill takes effect within that same frame.
  Tween::LocalMove(box, {1, 0, 0}, 0.25f).OnComplete([&] { Tween::Kill(other); });
  Tween::LocalMove(other, {1, 0, 0}, 0.25f).OnComplete([&] { ++otherCompletions; });
  RunSeconds(1);
  EXPECT_EQ(otherCompletions, 0);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenLifetime, HandleKillEndsOnlyThatTween) {
  int completions = 0;
  Tween move = Tween::LocalMove(box, {1, 0, 0}, 0.25f).OnComplete([&] { ++completions; });
  Tween::Scale(box, 2.0f, 0.25f).OnComplete([&] { ++completions; });
  // Killed before any frame ran, so x stays 0, while the scale on the same target runs on and
  // gives the single completion.
  move.Kill();
  RunSeconds(0.5);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(box.LocalPosition().x, 0);
  EXPECT_EQ(box.LocalScale().x, 2);
}

TEST_F(TweenLifetime, ACallbackCanChainTheNextTween) {
  // The second tween starts inside the first one's completion on frame 15 and must land on frame
  // 30, so the handover may not cost an extra frame.
  Tween::LocalMove(box, {1, 0, 0}, 0.25f).OnComplete([&] {
    Tween::LocalMove(box, {1, 2, 0}, 0.25f).SetEase(Ease::Linear);
  });
  RunSeconds(0.25);
  EXPECT_EQ(box.LocalPosition(), glm::vec3(1, 0, 0));
  RunSeconds(0.25);
  EXPECT_EQ(box.LocalPosition(), glm::vec3(1, 2, 0));
}

TEST_F(TweenLifetime, ADestroyedTargetEndsItsTweensQuietly) {
  Gauge& gauge = world.CreateObject("Gauge").AddComponent<Gauge>();
  int completions = 0;
  Tween tween = Tween::To<float>(
                    gauge, [&gauge] { return gauge.Value(); }, [&gauge](float v) { gauge.SetValue(v); }, 10, 1.0f)
                    .OnComplete([&] { ++completions; });
  // Targets the transform, not the gauge. Destroying their shared object has to end both tweens.
  Tween::LocalMove(gauge.GetTransform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  RunSeconds(0.25);
  EXPECT_GT(gauge.writes, 0);
  Destroy(gauge.GetGameObject());
  RunSeconds(1);  // a setter call now would touch freed memory
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenLifetime, AnEmptyOrFinishedHandleIgnoresOptions) {
  int completions = 0;
  Tween empty;
  EXPECT_FALSE(empty.SetEase(Ease::InBack).SetDelay(1).OnComplete([&] { ++completions; }).IsActive());
  // Lasts zero seconds, so the single frame below finishes it and leaves a stale handle.
  Tween done = Tween::LocalMove(box, {1, 0, 0}, 0);
  world.Frame();
  // The next tween is made in the finished one's place; its old handle
  // must not reach it.
  int freshCompletions = 0;
  Tween fresh = Tween::Scale(box, 2.0f, 0.25f).OnComplete([&] { ++freshCompletions; });
  // If these calls reached the new tween, the wrong counter would rise or the tween would no
  // longer be active.
  done.SetLoops(-1).OnComplete([&] { ++completions; });
  done.Kill();
  EXPECT_FALSE(done.IsActive());
  EXPECT_TRUE(fresh.IsActive());
  RunSeconds(0.5);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(freshCompletions, 1);
  EXPECT_EQ(Running(), 0u);
}

TEST_F(TweenLifetime, BadSettingsAreRefusedWithAClearMessage) {
  // Each row pairs a fragment the error message must contain with a call that must throw
  // std::invalid_argument.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"duration", [&] { Tween::LocalMove(box, {1, 0, 0}, -1); }},
      {"duration", [&] { Tween::Scale(box, 2.0f, std::nanf("")); }},
      {"delay", [&] { Tween::LocalMove(box, {1, 0, 0}, 1).SetDelay(-0.5f); }},
      {"loop count", [&] { Tween::LocalMove(box, {1, 0, 0}, 1).SetLoops(0); }},
      {"at least one point", [&] { Tween::LocalPath(box, {}, 1); }},
      {"resolution", [&] { Tween::LocalPath(box, {{1, 0, 0}}, 1, 0); }},
  };
  for (const auto& [expected, makeTween] : cases) {
    SCOPED_TRACE(expected);
    try {
      makeTween();
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
    }
  }
  // The two left are those of the delay and loop count rows: each was already made when its option
  // threw. The other four rows throw while making the tween, and no frame has run to finish any.
  EXPECT_EQ(Running(), 2u) << "a refused tween never starts; a refused option leaves its tween as it was";
}

}  // namespace
