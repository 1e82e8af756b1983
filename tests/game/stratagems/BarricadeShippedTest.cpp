/*
 * Calls the shipped barricade down in front of the shipped base from four distances and checks
 * that the wall stays out of the base. WallPoints samples the solid boxes in world space, and the
 * test carries each point into the base's own space, where a plain comparison with the box's half
 * sizes works however the base is turned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/ShippedBattleFixture.h"
#include "game/stratagems/Barricade.h"

namespace {

using game::StratagemType;

struct Approach {
  // Becomes the end of the test's name, so it must be unique and free of spaces and punctuation.
  const char* name;
  float distance;  // metres from the base's centre, looking at it
};

// The shipped barricade called down by a soldier who faces the shipped base
// from close by: no part of its wall may stand inside the base.
class BarricadeShippedTest : public ShippedBattleFixture, public testing::WithParamInterface<Approach> {
 protected:
  // Points all over the wall's footprint, on the ground.
  static std::vector<glm::vec3> WallPoints(const game::Barricade& barricade) {
    std::vector<glm::vec3> points;
    for (const engine::BoxCollider* box : barricade.GetGameObject().GetComponents<engine::BoxCollider>()) {
      // Triggers only sense bodies and may reach into the base; the solid boxes are the wall.
      if (box->IsTrigger()) continue;
      for (int i = 0; i <= 20; ++i) {
        for (int j = 0; j <= 4; ++j) {
          // The fractions run from -0.5 to 0.5, edges included: a box 4 m wide is sampled every
          // 0.2 m from -2 to 2, with 21 * 5 = 105 points in all.
          const glm::vec3 local = box->Center() + glm::vec3((static_cast<float>(i) / 20.0f - 0.5f) * box->Size().x, 0,
                                                            (static_cast<float>(j) / 4.0f - 0.5f) * box->Size().z);
          points.push_back(barricade.GetTransform().TransformPoint(local));
        }
      }
    }
    return points;
  }
};

TEST_P(BarricadeShippedTest, AWallCalledTowardTheBaseNeverStandsInIt) {
  const Approach& approach = GetParam();
  const game::Tower& base = *game::TowerDefenseManager::Instance()->Tower();
  const glm::vec3 centre = base.GetTransform().Position();
  const glm::vec3 look = soldier->LookDirection();
  // Normalizing the look's ground part needs some length; a look straight up or down would leave
  // nothing to divide by.
  ASSERT_GT(glm::length(glm::vec2(look.x, look.z)), 0.5f);
  soldier->GetTransform().SetPosition(centre - glm::normalize(glm::vec3(look.x, 0, look.z)) * approach.distance);
  world.RunFrames(1);
  ASSERT_TRUE(Deploy(StratagemType::Barricade));
  const game::Barricade* placed = nullptr;
  game::Barricade::Entities().ForEachLiving([&placed](const game::Barricade& b) { placed = &b; });
  ASSERT_NE(placed, nullptr);
  const game::Barricade& wall = *placed;

  const engine::BoxCollider* body = base.GetGameObject().GetComponent<engine::BoxCollider>();
  ASSERT_NE(body, nullptr);
  for (const glm::vec3& point : WallPoints(wall)) {
    const glm::vec3 local = base.GetTransform().InverseTransformPoint(point) - body->Center();
    // Height is ignored, and a point exactly on the base's face counts as outside.
    const bool inside = std::abs(local.x) < body->Size().x / 2 && std::abs(local.z) < body->Size().z / 2;
    EXPECT_FALSE(inside) << "the wall's point (" << point.x << ", " << point.z << ") is in the base";
  }
}

INSTANTIATE_TEST_SUITE_P(Approaches, BarricadeShippedTest,
                         testing::Values(Approach{"AgainstTheBase", 1.8f}, Approach{"Close", 2.6f},
                                         Approach{"AtArmsLength", 3.5f}, Approach{"FarOff", 6.0f}),
                         [](const testing::TestParamInfo<Approach>& shown) { return shown.param.name; });

}  // namespace
