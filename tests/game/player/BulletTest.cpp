/*
 * These tests fire bullets in the weapon fixture's world and read the outcome from the target's
 * health, the object count and whether the bullet still exists. Fire launches one from the shared
 * template, so a factor must be set on the template before the shot. Settle then lets the bullet
 * touch something or check its range before the expectations run.
 */
#include <gtest/gtest.h>

#include "WeaponFixture.h"

using game::CharacterType;

namespace {

class BulletTest : public ::testing::Test, protected WeaponFixture {};

TEST_F(BulletTest, DamageRoundsHalvesToEven) {
  struct Case {
    float factor;
    int32_t damage;  // of a base 10
  };
  for (const Case& c : {Case{1.0f, 10}, Case{1.25f, 12}, Case{1.5f, 15}, Case{1.75f, 18}, Case{2.25f, 22}}) {
    bulletPrototype->SetDamageUpgradePercentage(c.factor);
    EXPECT_EQ(bulletPrototype->HitDamage(), c.damage) << "factor " << c.factor;
  }
}

TEST_F(BulletTest, TheTemplatesFactorReachesEveryLaterBullet) {
  bulletPrototype->SetDamageUpgradePercentage(1.25f);
  engine::GameObject& enemy = Place("Enemy", {0, 0, 5}, CharacterType::Enemy);
  Fire({0, 0, 5.2f}, CharacterType::Player);
  Settle();
  // A base of 10 at 1.25 rounds to 12, and 100 - 12 leaves 88.
  EXPECT_EQ(enemy.GetComponent<Target>()->CurrHealth(), 88);
}

TEST_F(BulletTest, ABulletEndsOnTheFirstThingItTouches) {
  struct Case {
    const char* layer;
    std::optional<CharacterType> side;
    int32_t healthAfter;
  };
  for (const Case& c : {Case{"Enemy", CharacterType::Enemy, 90}, Case{"Enemy", CharacterType::Player, 100},
                        Case{"Obstacle", std::nullopt, 0}, Case{"ObstacleForBullets", std::nullopt, 0}}) {
    engine::GameObject& thing = Place(c.layer, {10, 0, 0}, c.side);
    // Counted before the shot, so one extra object at the end means the bullet is gone and just
    // its effect remains.
    const size_t before = world.ObjectCount();
    engine::Ref<game::KelvoProjectileScript> bullet(Fire({10.3f, 0, 0}, CharacterType::Player));
    Settle();
    EXPECT_FALSE(bullet) << c.layer;
    EXPECT_EQ(world.ObjectCount(), before + 1) << "the impact effect stays";
    if (c.side) {
      EXPECT_EQ(thing.GetComponent<Target>()->CurrHealth(), c.healthAfter);
    }
    engine::Destroy(thing);
    world.Frame();
  }
}

TEST_F(BulletTest, LayersOutsideTheHitMaskAreFlownThrough) {
  // The target is on the hostile side, so its layer alone is what lets the bullet pass.
  Place("Player", {0, 0, 0}, CharacterType::Enemy);
  engine::Ref<game::KelvoProjectileScript> bullet(Fire({0.2f, 0, 0}, CharacterType::Player));
  Settle();
  EXPECT_TRUE(bullet);
}

// Only travel along z counts toward the range.
TEST_F(BulletTest, RangeIsMeasuredAlongZ) {
  engine::Ref<game::KelvoProjectileScript> bullet(Fire({0, 0, 0}, CharacterType::Player));
  bullet->SetBulletDistance(30);
  Settle();
  bullet->GetTransform().SetPosition({100, 0, 30});
  Settle();
  EXPECT_TRUE(bullet) << "sideways, and exactly at the range";
  // The distance has no sign: 30.5 behind the start is past the range of 30 too.
  bullet->GetTransform().SetPosition({100, 0, -30.5f});
  Settle();
  EXPECT_FALSE(bullet);
}

}  // namespace
