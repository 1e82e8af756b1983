/*
 * Evaluates animation curves and colour gradients at, between and beyond their keys. A curve key
 * is written as time, value, in tangent and out tangent, a gradient key as time and colour. Both
 * kinds accept their keys in any order and hold the end values outside them.
 */
#include <gtest/gtest.h>

#include "engine/media/AnimationCurve.h"
#include "engine/media/Gradient.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, PassesThroughItsKeysAndHoldsOutsideThem) {
  const AnimationCurve curve({{0, 1, 0, 0}, {0.5f, 3, 2, -1}, {2, -1, 0, 0}});
  struct Case {
    float time;
    float value;
  } cases[] = {{0, 1}, {0.5f, 3}, {2, -1}, {-5, 1}, {-0.001f, 1}, {2.001f, -1}, {100, -1}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << "at " << c.time;
}

TEST(AnimationCurveTest, SegmentsFollowTheHermiteShape) {
  // Flat tangents ease in and out: half way is half way, a quarter is 5/32.
  const AnimationCurve ease({{0, 0, 0, 0}, {2, 1, 0, 0}});
  EXPECT_NEAR(ease.Evaluate(1), 0.5f, 1e-6f);
  EXPECT_NEAR(ease.Evaluate(0.5f), 5.0f / 32.0f, 1e-6f);
  // Tangents matching the chord make a straight line, whatever the span.
  const AnimationCurve line = AnimationCurve::Linear(1, 2, 5, 10);
  // The slope is (10 - 2) / (5 - 1) = 2, so at 3.7 the line reads 2 + 2 * 2.7 = 7.4.
  for (float t : {1.5f, 2.0f, 3.7f, 4.9f}) EXPECT_NEAR(line.Evaluate(t), 2 + 2 * (t - 1), 1e-5f) << "at " << t;
  // A steep out tangent overshoots early in the segment.
  const AnimationCurve kick({{0, 0, 0, 8}, {1, 1, 0, 0}});
  // At 0.3 the out tangent adds 8 * 0.147 and the end value 0.216, about 1.39 in all, which is
  // above both keys.
  EXPECT_GT(kick.Evaluate(0.3f), 1.0f);
}

TEST(AnimationCurveTest, KeysAreKeptInTimeOrder) {
  // The later key comes first, and the one added afterwards belongs between the two.
  AnimationCurve curve({{1, 10, 0, 0}, {0, 0, 0, 0}});
  curve.AddKey({0.5f, 7, 0, 0});
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 7);
  EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), 10);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(3), 0) << "no keys reads as zero";
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(4).Evaluate(-3), 4);
}

TEST(GradientTest, BlendsBetweenKeysAndHoldsTheEnds) {
  const Gradient fade({{1, {1, 0, 0, 0}}, {0, {1, 1, 1, 1}}});
  EXPECT_EQ(fade.Evaluate(-1), glm::vec4(1, 1, 1, 1));
  EXPECT_EQ(fade.Evaluate(2), glm::vec4(1, 0, 0, 0));
  const glm::vec4 half = fade.Evaluate(0.5f);
  EXPECT_FLOAT_EQ(half.g, 0.5f);
  EXPECT_FLOAT_EQ(half.a, 0.5f);
  EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1)) << "no keys leaves the colour as it is";
}

}  // namespace
