/*
 * Checks that the range ring takes its size and place from the soldier and turns at its own speed.
 * The fixture gives him known running and standing ranges, and the tests run frames and read the
 * ring's transform.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "SoldierFixture.h"
#include "game/player/RangeCircle.h"

namespace {

// Both ranges are squared distances: about 5.9 units running and 7.7 standing.
constexpr float kRunning = 35;
constexpr float kStanding = 60;

class RangeCircleTest : public ::testing::Test, protected SoldierFixture {
 protected:
  RangeCircleTest() {
    FieldSetter::Set(*soldier, "_shootingRangeRunning", kRunning);
    FieldSetter::Set(*soldier, "_shootingRangeStanding", kStanding);
  }

  game::RangeCircle& MakeRing(float rotateSpeed = 0) {
    auto& ring = world.CreateObject("RangeRing").AddComponent<game::RangeCircle>();
    FieldSetter::Set(ring, "_rotateSpeed", rotateSpeed);
    return ring;
  }
};

// The soldier stands the whole time; how fast his range grows decides where
// it is after one frame.
TEST_F(RangeCircleTest, ItsScaleFollowsTheRangeFromRunningToStanding) {
  struct Case {
    float adjustmentSpeed;  // per second
    float range;
    float scale;
  };
  const Case cases[] = {
      {0, kRunning, 0.78f},
      {30, (kRunning + kStanding) / 2, (0.78f + 1.01f) / 2},  // half the gap in a frame
      {1000, kStanding, 1.01f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.adjustmentSpeed);
    FieldSetter::Set(*soldier, "_shootingRangeAdjustmentSpeed", c.adjustmentSpeed);
    // Puts the range back to the running value, which the previous case had let grow.
    soldier->Start();
    auto& ring = MakeRing();
    world.RunFrames(1);
    ASSERT_NEAR(soldier->CurrShootingRange(), c.range, 1e-3f);
    const glm::vec3 scale = ring.GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, c.scale, 1e-4f);
    EXPECT_EQ(scale.x, scale.y);
    EXPECT_EQ(scale.x, scale.z);
    ring.GetGameObject().SetActive(false);
  }
}

TEST_F(RangeCircleTest, ItLiesUnderTheSoldierAndTurnsAboutItsOwnAxis) {
  auto& ring = MakeRing(90);
  world.RunFrames(60);
  soldier->GetTransform().SetPosition({-3, 0, 4});
  world.RunFrames(1);
  const glm::vec3 at = ring.GetTransform().Position();
  EXPECT_NEAR(glm::distance(at, glm::vec3(-3, game::RangeCircle::HEIGHT_ABOVE_SOLDIER, 4)), 0, 1e-5f);
  const glm::quat turned = ring.GetTransform().LocalRotation();
  // 60 frames and one more at 90 degrees a second make 91.5 degrees.
  EXPECT_NEAR(glm::degrees(glm::angle(turned)), 90 * 61 / 60.0f, 1e-2f);
  EXPECT_NEAR(glm::length(glm::axis(turned) - glm::vec3(0, 0, 1)), 0, 1e-4f);
}

}  // namespace
