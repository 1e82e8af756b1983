/*
 * Checks the tweens that move an anchored position or fade an alpha, using Gauge as a target that
 * offers both.
 */
#include "TweenFixture.h"

using namespace engine;

namespace {

using UiTween = TweenFixture;

TEST_F(UiTween, AnchorPosYMovesOnlyYAndRunsThroughAPause) {
  Gauge& bar = box.GetGameObject().AddComponent<Gauge>();
  bar.anchored = {0, -259};
  Tween::AnchorPosY(bar, 40, 0.5f).SetEase(Ease::OutExpo).SetIgnoreTimeScale();
  Time::SetTimeScale(0);
  RunSeconds(0.25);
  // The final x of 12 shows that the tween writes y without restoring an x it read earlier.
  bar.anchored.x = 12;  // laid out again by something else mid-slide
  RunSeconds(0.25);
  EXPECT_EQ(bar.anchored, glm::vec2(12, 40));
}

TEST_F(UiTween, AnchorPosAndFadeReachTheirEnds) {
  Gauge& flash = box.GetGameObject().AddComponent<Gauge>();
  Tween::AnchorPos(flash, {100, -50}, 0.3f);
  Tween::Fade(flash, 0, 0.3f).OnComplete([&] { flash.GetGameObject().SetActive(false); });
  // Halfway, alpha must lie strictly between its ends.
  RunSeconds(0.15);
  EXPECT_GT(flash.alpha, 0);
  EXPECT_LT(flash.alpha, 1);
  RunSeconds(0.15);
  EXPECT_EQ(flash.anchored, glm::vec2(100, -50));
  EXPECT_EQ(flash.alpha, 0);
  EXPECT_FALSE(flash.GetGameObject().ActiveSelf());
}

}  // namespace
