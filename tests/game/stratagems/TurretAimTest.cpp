/*
 * Checks which creature a sentry picks, how its head turns to it and when its gun fires. Two tests
 * call a sentry in through the manager, spawn creatures at chosen distances and run past the
 * landing time, since it takes no target before that. The last test instantiates a copy that is
 * ready at once and bypasses the manager. Templates have to be added before the battle starts.
 */
#include <gtest/gtest.h>

#include <optional>

#include "TurretFixture.h"

namespace {

using game::StratagemType;

// A sentry lands at the origin: the soldier stands 2 m south of it, facing
// north. Its range volume reaches 5.4 m (5.9 m to a creature's centre).
class TurretAimTest : public turrettest::TurretFixture {
 protected:
  static constexpr glm::vec3 SENTRY_AT{0, 0.09f, 0};

  // Needs AddSentry first, because StartBattle fixes the skills list. The soldier is moved before
  // the click so that the landing point is the origin. The sentry returned is still landing.
  game::Turret& CallInSentry() {
    StartBattle();
    Take(StratagemType::Sentry);
    soldier->GetTransform().SetPosition({0, 0, -2});
    Click(StratagemType::Sentry);
    return *Deploying<game::Turret>();
  }

  static void Kill(game::Enemy& enemy) { enemy.TakeDamage(STURDY, game::CharacterType::Player, std::nullopt, false); }

  // The sentry aims at `enemy`: its look direction drops 0.9 over the ground
  // distance and its head turns that way.
  static void ExpectAimingAt(const game::Turret& sentry, const game::Enemy& enemy) {
    EXPECT_EQ(sentry.EnemyToShootAt(), &enemy);
    const glm::vec3 offset = enemy.GetTransform().Position() - SENTRY_AT;
    // Only x and z come from the offset; the drop is fixed. A creature at (3, 0, 0) gives (3,
    // -0.9, 0) before normalizing.
    const glm::vec3 expected = glm::normalize(glm::vec3(offset.x, -0.9f, offset.z));
    EXPECT_NEAR(glm::distance(sentry.LookDirection(), expected), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(sentry.ObjectToRotate()->Forward(), expected), 0, 1e-4f);
  }
};

TEST_F(TurretAimTest, ItFiresAtTheNearestLiveCreatureInItsRangeUntilNoneIsLeft) {
  AddSentry("Sentry");
  game::Turret& sentry = CallInSentry();
  game::Enemy& nearest = SpawnCreature({3, 0, 0});
  game::Enemy& next = SpawnCreature({0, 0, 4.5f});
  game::Enemy& outOfRange = SpawnCreature({-6.5f, 0, 0});
  RunFrames(5);
  EXPECT_EQ(sentry.EnemyToShootAt(), nullptr) << "it waits while it lands";
  EXPECT_FALSE(sentry.GetGun(0)->IsShooting());

  // With the 5 frames above this makes 65 since the click, past the 60 that landing takes.
  RunSeconds(DEPLOYMENT_TIME);
  ASSERT_TRUE(sentry.IsActive());
  ExpectAimingAt(sentry, nearest);
  EXPECT_TRUE(sentry.GetGun(0)->IsShooting());
  EXPECT_TRUE(AnimatorOf(sentry).GetBool("Shooting"));

  Kill(nearest);
  RunFrames(1);
  ExpectAimingAt(sentry, next);

  // From 4.5 m to 9 m, beyond the 5.9 m reach. The third creature is still at 6.5 m, so no target
  // remains.
  Walk(next, {0, 0, 9});
  RunFrames(1);
  EXPECT_EQ(sentry.EnemyToShootAt(), nullptr) << "a creature that walked away is no longer a target";
  EXPECT_FALSE(sentry.GetGun(0)->IsShooting());
  EXPECT_FALSE(AnimatorOf(sentry).GetBool("Shooting"));

  Walk(outOfRange, {-5, 0, 0});
  RunFrames(1);
  ExpectAimingAt(sentry, outOfRange);
  EXPECT_TRUE(sentry.GetGun(0)->IsShooting());
}

TEST_F(TurretAimTest, AFrozenHeadKeepsItsPitchAndOnlyTurns) {
  AddSentry("Sentry", "[]", {{"_freezeRotationUpDown", true}});
  game::Turret& sentry = CallInSentry();
  // An unfrozen head would pitch down along (1, -0.9, 1) here, so a level forward shows the freeze
  // at work.
  game::Enemy& close = SpawnCreature({1, 0, 1});
  RunSeconds(DEPLOYMENT_TIME + 0.05);
  ASSERT_EQ(sentry.EnemyToShootAt(), &close);
  const glm::vec3 forward = sentry.ObjectToRotate()->Forward();
  EXPECT_NEAR(forward.y, 0, 1e-4f) << "level, though the aim drops towards the ground";
  EXPECT_NEAR(glm::distance(forward, glm::normalize(glm::vec3(1, 0, 1))), 0, 1e-4f);
}

TEST_F(TurretAimTest, AReadySentryWorksFromItsDefaultLevelOutsideDeploymentAndUpgrades) {
  const std::string steps = R"([
    {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
    {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
    {"UpgradeList": [{"_type": "ModifyInventoryCount", "_integralAdditionType": "Add", "_upgradeVale": 3}]}])";
  game::Turret& prototype = AddSentry("Sentry", steps);
  StartBattle();
  game::Turret& ready = engine::Instantiate(prototype, {0, 0, 10}, glm::quat(1, 0, 0, 0));
  // The ready flag and level are set on the copy before its first frame runs; the prototype keeps
  // its own values.
  Read(ready, R"({"_isTurretReady": true, "_turretReadyDefaultLevel": 2})");
  game::Enemy& creature = SpawnCreature({3, 0, 10});
  RunFrames(1);

  EXPECT_TRUE(ready.IsActive());
  EXPECT_EQ(ready.CurrLevel(), 2);
  // A stratagem at level 2 has taken one step and would have special 1. Here two steps count, and
  // the third, which adds 3 to the inventory count, does not.
  EXPECT_EQ(ready.CurrSpecial, 2) << "the default level counts steps taken, not the level minus one";
  EXPECT_EQ(ready.CurrInventoryCount, 1);
  EXPECT_TRUE(Shown(ready, "Head/BarrelMultiple"));
  EXPECT_TRUE(ready.GetGun(3)->IsActiveAndEnabled());
  EXPECT_EQ(ready.EnemyToShootAt(), &creature);
  EXPECT_TRUE(ready.GetGun(0)->IsShooting());
  EXPECT_TRUE(game::Turret::Entities().Empty());

  // Three picks bring the stratagem to level 3, so a sentry that listened would leave level 2.
  Take(StratagemType::Sentry, 3);
  EXPECT_EQ(ready.CurrLevel(), 2) << "a ready sentry hears no upgrades";
  EXPECT_EQ(ready.CurrInventoryCount, 1);
}

}  // namespace
