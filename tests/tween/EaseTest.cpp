/*
 * Checks Evaluate against one table of curves, kEases. Both tests walk the whole table, so a row
 * added there gets the exact end checks, the two mid values and the checks outside the run. The
 * trace names the curve in a failure.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// A curve with its expected results at progress 0.25 and 0.5. For OutQuad these are 1 - 0.75 *
// 0.75 = 0.4375 and 1 - 0.5 * 0.5 = 0.75.
struct EaseCase {
  Ease ease;
  const char* name;
  float atQuarter;
  float atHalf;
};

// Values from the closed forms of each curve.
const EaseCase kEases[] = {
    {Ease::Linear, "Linear", 0.25f, 0.5f},
    {Ease::InQuad, "InQuad", 0.0625f, 0.25f},
    {Ease::OutQuad, "OutQuad", 0.4375f, 0.75f},
    {Ease::InOutQuad, "InOutQuad", 0.125f, 0.5f},
    {Ease::InCubic, "InCubic", 0.015625f, 0.125f},
    {Ease::OutCubic, "OutCubic", 0.578125f, 0.875f},
    {Ease::InOutCubic, "InOutCubic", 0.0625f, 0.5f},
    {Ease::InCirc, "InCirc", 0.0317541f, 0.1339746f},
    {Ease::OutCirc, "OutCirc", 0.6614378f, 0.8660254f},
    {Ease::InOutCirc, "InOutCirc", 0.0669873f, 0.5f},
    {Ease::InExpo, "InExpo", 0.0055243f, 0.03125f},
    {Ease::OutExpo, "OutExpo", 0.8232233f, 0.96875f},
    {Ease::InOutExpo, "InOutExpo", 0.015625f, 0.5f},
    {Ease::InBack, "InBack", -0.0641366f, -0.0876975f},
    {Ease::OutBack, "OutBack", 0.8174097f, 1.0876975f},
    {Ease::InOutBack, "InOutBack", -0.0996818f, 0.5f},
};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidValues) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Evaluate(c.ease, 0), 0.0f) << "exactly, so a tween starts where it stood";
    EXPECT_EQ(Evaluate(c.ease, 1), 1.0f) << "exactly, so a tween lands on its end value";
    EXPECT_NEAR(Evaluate(c.ease, 0.25f), c.atQuarter, 1e-5f);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
  }
}

TEST(Ease, ProgressOutsideTheRunIsHeldAtItsEnds) {
  for (const EaseCase& c : kEases) {
    SCOPED_TRACE(c.name);
    // InBack dips below zero inside the run, so the progress has to be held, not the result.
    EXPECT_EQ(Evaluate(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(c.ease, 1.5f), 1.0f);
  }
}

}  // namespace
