/*
 * Puts a creature near the soldier, the base or a barricade and checks whom it follows, when it
 * bites or shoots, and what stops it. Touches are reported by calling the creature's handlers
 * directly, and time is then run on, because targets are chosen and attacks repeated at intervals.
 * Distances are set by position, with the base at the origin and the soldier at z = -30 unless a
 * test moves him.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemyFixture.h"

namespace {

using EnemyTargetTest = EnemyFixture;

// With the tower 20 m away the soldier is chosen when nearer than 18 m; each
// point of damage taken counts as one metre less to him.
TEST_F(EnemyTargetTest, ChoosesTheSoldierOnlyWhenMuchNearerThanTheTower) {
  struct Case {
    float soldierDistance;
    int32_t injury;
    bool choosesSoldier;
  };
  // Five points of injury move the limit from 18 m to 23 m: 22.9 - 5 = 17.9 is near enough, 23 - 5
  // = 18 is not.
  for (const Case& c : {Case{17.9f, 0, true}, Case{18, 0, false}, Case{22.9f, 5, true}, Case{23, 5, false}}) {
    // Sharing x = 20 with the creature makes the z value the exact distance between them.
    soldier->GetTransform().SetPosition({20, 0, c.soldierDistance});
    game::Enemy& enemy = Spawn({20, 0, 0});
    if (c.injury > 0) enemy.TakeDamage(c.injury, game::CharacterType::Player, std::nullopt, false);
    RunSeconds(0.5);  // the next choice
    engine::Transform* expected = c.choosesSoldier ? &soldier->GetTransform() : &tower->GetTransform();
    EXPECT_EQ(enemy.TargetFollow(), expected) << "soldier at " << c.soldierDistance << " m, injury " << c.injury;
    EXPECT_EQ(enemy.CurrEnemyState(), game::EnemyState::Aggressive);
    // The creature is removed before the next case, so each case has one creature choosing.
    engine::Destroy(enemy.GetGameObject());
    world.Frame();
  }
}

// The first bite lands inside the call itself. At 60 frames a second 0.33 s is 19.8 frames, so 19
// frames are too few and the 20th brings the next bite.
TEST_F(EnemyTargetTest, BitesTheSoldierAtContactThenEvery033Seconds) {
  game::Enemy& enemy = Spawn({0, 0, -29});
  const int32_t full = soldier->CurrHealth();
  enemy.OnPlayerTouched(true);
  EXPECT_EQ(soldier->CurrHealth(), full - 6);
  EXPECT_EQ(battle->cameraShakes, 1);
  world.RunFrames(19);
  EXPECT_EQ(soldier->CurrHealth(), full - 6) << "bit before 0.33 s had passed";
  world.RunFrames(1);
  EXPECT_EQ(soldier->CurrHealth(), full - 12);
  world.RunFrames(20);
  EXPECT_EQ(soldier->CurrHealth(), full - 18);

  enemy.OnPlayerTouched(true);  // still touching: no extra bite
  EXPECT_EQ(soldier->CurrHealth(), full - 18);
  enemy.OnPlayerTouched(false);
  // Long enough for three more bites, had the end of the touch not stopped them.
  RunSeconds(1);
  EXPECT_EQ(soldier->CurrHealth(), full - 18);
  EXPECT_FALSE(enemy.IsMeleeAttacking());
}

TEST_F(EnemyTargetTest, StopsBitingAFallenBuildingAtTheNextTick) {
  engine::GameObject& barricade = world.CreateObject("Barricade");
  game::Tower& wall = barricade.AddComponent<game::Tower>();
  // Keeps the barricade's object after its fall, so it can still be asked whether it is destroyed.
  Configure(wall, R"({"_destroyOnDestroyed": false})");
  game::Enemy& enemy = Spawn({5, 0, 5});
  enemy.OnTowerTouched(true, &barricade.GetTransform());
  EXPECT_TRUE(enemy.IsMeleeAttacking());
  EXPECT_TRUE(enemy.IsFightingAlternativeTarget());
  world.Frame();
  wall.TakeDamage(100000, game::CharacterType::Enemy, std::nullopt, false);
  ASSERT_TRUE(wall.IsDestroyed());
  // Just over one bite interval: the creature notices the fall when its next bite is due.
  RunSeconds(0.34);
  EXPECT_FALSE(enemy.IsMeleeAttacking());
  EXPECT_FALSE(enemy.IsFightingAlternativeTarget());
}

// The reach is 0 until a sensor sets it, so the touch starts no shooting and leaves no target. The
// regular choice then picks the soldier, 5 m away.
TEST_F(EnemyTargetTest, RangedCreatureTouchedBeforeItsSensorReportsStandsUntilTheNextChoice) {
  game::Enemy& enemy = Spawn({0, 0, -25}, R"({"_attackType": "Range"})");
  ASSERT_EQ(enemy.CurrMaxShootingRange(), 0);
  enemy.OnPlayerTouched(true);
  EXPECT_FALSE(enemy.IsRangeAttacking());
  EXPECT_EQ(enemy.TargetFollow(), nullptr);
  RunSeconds(0.5);
  EXPECT_EQ(enemy.TargetFollow(), &soldier->GetTransform());
}

TEST_F(EnemyTargetTest, RangedCreatureShootsWhileTheTargetStaysInRange) {
  game::Enemy& enemy = Spawn({0, 0, -25}, R"({"_attackType": "Range", "_shootingIntervalDuration": 0.2})");
  // Stands in for the sensor. The reach is compared with squared distance, so the soldier at 5 m
  // (25) is within 66.
  enemy.SetCurrMaxShootingRange(66);
  enemy.OnPlayerTouched(true);
  RunSeconds(0.45);
  EXPECT_TRUE(enemy.IsRangeAttacking());
  soldier->GetTransform().SetPosition({0, 0, -35});  // 10 m: 100 > 66
  // Longer than the 0.2 s shooting interval, so the range is looked at again after the move.
  RunSeconds(0.25);
  EXPECT_FALSE(enemy.IsRangeAttacking());
}

// Two slows and one release leave the counter at 1, so the creature still counts as slowed, while
// its top speed is already back at 4. The second release clears the counter.
TEST_F(EnemyTargetTest, SlowFollowsTheCounterForTurningAndTheLatestCallForTopSpeed) {
  game::Enemy& enemy = Spawn({0, 0, 20}, R"({"_maxSpeed": 4})");
  enemy.ApplySlowEffect(true);
  enemy.ApplySlowEffect(true);
  enemy.ApplySlowEffect(false);
  EXPECT_TRUE(enemy.EffectSlow());
  EXPECT_EQ(enemy.MaxSpeedCurrent(), 4);
  enemy.ApplySlowEffect(false);
  EXPECT_FALSE(enemy.EffectSlow());
}

TEST_F(EnemyTargetTest, SetIdleStopsTheTargetChoice) {
  game::Enemy& enemy = Spawn({0, 0, 20});
  enemy.SetIdle();
  // Twice the 0.5 s in which the other tests see a target chosen.
  RunSeconds(1);
  EXPECT_FALSE(enemy.IsFollowing());
  EXPECT_EQ(enemy.TargetFollow(), nullptr);
  EXPECT_EQ(enemy.CurrEnemyState(), game::EnemyState::Idle);
}

}  // namespace
