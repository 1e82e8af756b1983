#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemySpitSight.h"
#include "game/ShippedBattleFixture.h"

namespace {

// The shipped battle and the shipped mantis, which bites at contact and
// spits from a few metres off.
class MantisShippedTest : public ShippedBattleFixture {
 protected:
  engine::GameObject* mantisTemplate = store.Template("Mantis");
};

// Far from the base the soldier is the mantis's target; held 4 m from him it
// never touches him, so what he loses is spit.
TEST_F(MantisShippedTest, SpitsAtTheSoldierFromOutsideBitingReach) {
  ASSERT_NE(mantisTemplate, nullptr);
  soldier->GetTransform().SetPosition({0, 0, -20});
  engine::GameObject& made = engine::Instantiate(*mantisTemplate, glm::vec3(0, 0, -24), glm::quat(1, 0, 0, 0));
  made.GetComponent<engine::Rigidbody>()->SetConstraints({.freezePositionX = true, .freezePositionZ = true, .freezeRotation = true});
  const int32_t health = soldier->CurrHealth();
  world.RunFrames(120);
  const game::Enemy& mantis = *made.GetComponent<game::Enemy>();
  EXPECT_LT(soldier->CurrHealth(), health);
  EXPECT_FALSE(mantis.IsMeleeAttacking());
  const auto* sight = made.GetComponentInChildren<game::EnemySpitSight>();
  ASSERT_NE(sight, nullptr);
  EXPECT_TRUE(sight->IsSpitting());
}

}  // namespace
