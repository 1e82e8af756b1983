/*
 * Checks how a sentry's upgrade steps, given as JSON, show on the deployed turret: its barrels,
 * active guns, firing order and range volume. Each test registers its sentries before StartBattle
 * and takes a level before deploying that type. A further Take then has to reach turrets already
 * standing, without a new deployment. The fixture supplies the world, the cards and the lookups
 * into the turret's parts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TurretFixture.h"

namespace {

using game::StratagemType;

// Each step adds one Special. The first level taken applies no step, so levels 1 to 4 carry 0, 1,
// 2 and 3 specials.
const std::string kSpecialSteps = R"([
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]}])";

class TurretUpgradeTest : public turrettest::TurretFixture {
 protected:
  // Guns whose object is active, in order.
  static size_t GunsInUse(const game::Turret& sentry) {
    size_t count = 0;
    for (size_t i = 0; i < game::Turret::GUN_COUNT; ++i) {
      if (sentry.GetGun(i)->IsActiveAndEnabled()) ++count;
    }
    return count;
  }
};

// Each level's sentry is called in fresh while the earlier ones, upgraded in
// place, stand beside it: all show the same barrels and guns.
TEST_F(TurretUpgradeTest, BarrelsAndGunsFollowTheSpecialUpgrades) {
  AddSentry("Sentry", kSpecialSteps, {{"baseInventoryCount", 5}});
  StartBattle();
  struct Case {
    int32_t special;
    const char* barrels;
    size_t guns;
  };
  // The last row repeats the barrels and guns of the one before: a third special raises only
  // CurrSpecial and the animator's number.
  const Case cases[] = {
      {0, "Head/BarrelOne", 1}, {1, "Head/BarrelTwo", 2}, {2, "Head/BarrelMultiple", 4}, {3, "Head/BarrelMultiple", 4}};
  std::vector<game::Turret*> standing;
  for (const Case& c : cases) {
    Take(StratagemType::Sentry);
    standing.push_back(&Deploy<game::Turret>(StratagemType::Sentry));
    // In the third round this visits three sentries, deployed at levels 1, 2 and 3, and all must
    // now report special 2.
    for (const game::Turret* sentry : standing) {
      const std::string at =
          "special " + std::to_string(c.special) + ", placed at level " + std::to_string(standing.size());
      EXPECT_EQ(sentry->CurrSpecial, c.special) << at;
      for (const char* barrels : {"Head/BarrelOne", "Head/BarrelTwo", "Head/BarrelMultiple"}) {
        // Both sides are C strings, so one becomes a std::string to compare text and not
        // addresses. The two sets not named in the row must be hidden.
        EXPECT_EQ(Shown(*sentry, barrels), std::string(barrels) == c.barrels) << at << ": " << barrels;
      }
      EXPECT_EQ(GunsInUse(*sentry), c.guns) << at;
      EXPECT_EQ(AnimatorOf(*sentry).GetInteger("Barrels"), c.special) << at;
    }
  }
}

TEST_F(TurretUpgradeTest, FourGunsStartStaggeredWhenACreatureComesIntoRange) {
  AddSentry("Sentry", kSpecialSteps);
  StartBattle();
  // Level 3 carries two specials, the fewest that put all four guns in use.
  Take(StratagemType::Sentry, 3);
  game::Turret& sentry = Deploy<game::Turret>(StratagemType::Sentry);
  const glm::vec3 at = sentry.GetTransform().Position();
  SpawnCreature(at + glm::vec3(3, 0, 0));  // its frame starts the first gun

  // Frames of 1/60 s after that: gun 3 starts at 0.07 s, gun 2 at 0.15 s,
  // gun 4 at 0.22 s.
  const std::vector<std::pair<int, std::vector<bool>>> timeline = {
      {2, {true, false, false, false}},
      {6, {true, false, true, false}},
      {12, {true, true, true, false}},
      {16, {true, true, true, true}},
  };
  int frame = 0;
  for (const auto& [until, shooting] : timeline) {
    // The timeline counts frames from the start, so only the difference is run: 2, 4, 6, then 4.
    // At 60 frames a second the later guns are due at frames 4.2, 9 and 13.2, and the samples at
    // 6, 12 and 16 leave a little slack after each.
    RunFrames(static_cast<uint64_t>(until - frame));
    frame = until;
    for (size_t i = 0; i < game::Turret::GUN_COUNT; ++i) {
      EXPECT_EQ(sentry.GetGun(i)->IsShooting(), shooting[i]) << "gun " << i + 1 << " after " << frame << " frames";
    }
  }
}

TEST_F(TurretUpgradeTest, TheRangeOpensToFullSizeOnlyAboveFourteenPointNine) {
  // Full size reaches 6 m, the template's 0.9 of it 5.4 m: a creature 6.2 m
  // away (its edge at 5.7 m) is in range only once the volume opens.
  AddSentry("Sentry", R"([
    {"UpgradeList": [{"_type": "ModifiesAreaOfEffect", "_integralAdditionType": "Add", "_upgradeVale": 4.9}]},
    {"UpgradeList": [{"_type": "ModifiesAreaOfEffect", "_integralAdditionType": "Add", "_upgradeVale": 0.1}]}])");
  StartBattle();
  Take(StratagemType::Sentry, 2);
  game::Turret& sentry = Deploy<game::Turret>(StratagemType::Sentry);
  SpawnCreature(sentry.GetTransform().Position() + glm::vec3(0, 0, 6.2f));
  // Level 2 applies only the first step: 10 + 4.9. The radius sits exactly on the limit, where the
  // volume must still have the template's scale.
  ASSERT_FLOAT_EQ(sentry.CurrRadius, 14.9f);
  EXPECT_FLOAT_EQ(sentry.RangeCollider()->GetTransform().LocalScale().x, SENTRY_RANGE_SCALE);
  EXPECT_EQ(sentry.EnemyToShootAt(), nullptr);

  // The second step adds 0.1 and passes the limit. The creature has not moved, so only the growing
  // volume can bring it into range.
  Take(StratagemType::Sentry);
  RunFrames(2);
  EXPECT_FLOAT_EQ(sentry.RangeCollider()->GetTransform().LocalScale().x, 1);
  EXPECT_NE(sentry.EnemyToShootAt(), nullptr) << "the opened volume takes in what stands in its new size";
}

TEST_F(TurretUpgradeTest, AnUpgradeReachesOnlyTheSentriesOfItsOwnColour) {
  AddSentry("Sentry", kSpecialSteps, {{"baseInventoryCount", 2}});
  AddSentry("SentryViolet", kSpecialSteps, {{"baseInventoryCount", 2}});
  StartBattle();
  Take(StratagemType::Sentry);
  Take(StratagemType::SentryViolet);
  game::Turret& sentry = Deploy<game::Turret>(StratagemType::Sentry);
  game::Turret& violet = Deploy<game::Turret>(StratagemType::SentryViolet);

  // Violet goes to level 2 alone, then the other sentry to level 3. The levels differ after each
  // step, so an upgrade leaking either way would show.
  Take(StratagemType::SentryViolet);
  EXPECT_EQ(violet.CurrLevel(), 2);
  EXPECT_EQ(GunsInUse(violet), 2u);
  EXPECT_EQ(sentry.CurrLevel(), 1);
  EXPECT_EQ(GunsInUse(sentry), 1u);

  Take(StratagemType::Sentry, 2);
  EXPECT_EQ(sentry.CurrSpecial, 2);
  EXPECT_EQ(violet.CurrSpecial, 1);
}

}  // namespace
