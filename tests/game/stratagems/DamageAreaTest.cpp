#include <gtest/gtest.h>

#include <vector>

#include "DamageAreaFixture.h"
#include "engine/physics/SphereCollider.h"
#include "game/stratagems/DamageArea.h"

namespace {

constexpr int32_t DAMAGE = 7;
constexpr float ROUND = 1.0f;

// One damage area of radius 2 at the origin: 7 damage a round, a round a second.
class DamageAreaTest : public areatest::DamageAreaFixture {
 protected:
  static constexpr int32_t FULL = STURDY;

  DamageAreaTest() { StartBattle(); }

  // Its rounds count from now.
  game::DamageArea& MakeArea() {
    engine::GameObject& object = world.CreateObject("Area");
    object.SetActive(false);  // every field set before it joins the physics
    Read(object.AddComponent<engine::SphereCollider>(), R"({"isTrigger": true, "radius": 2})");
    game::DamageArea& area = object.AddComponent<game::DamageArea>();
    Read(area, R"({"_damagePerRound": 7, "_roundDuration": 1})");
    object.SetActive(true);
    RunFrames(STEP_FRAMES);  // it feels who stands in it
    return area;
  }
};

TEST_F(DamageAreaTest, EachRoundHitsEveryCreatureInsideOnceAndSparesThoseOutside) {
  game::Enemy& first = SpawnCreature({1, 0, 0});
  game::Enemy& second = SpawnCreature({0, 0, -1});
  game::Enemy& outside = SpawnCreature({6, 0, 0});
  game::DamageArea& area = MakeArea();
  ASSERT_EQ(area.EnemiesInsideCount(), 2u);

  RunSeconds(ROUND - 0.1);
  EXPECT_EQ(first.CurrHealth(), FULL) << "the first round comes a full round after the area woke";
  RunSeconds(0.1);
  EXPECT_EQ(first.CurrHealth(), FULL - DAMAGE);
  EXPECT_EQ(second.CurrHealth(), FULL - DAMAGE);
  RunSeconds(ROUND);
  EXPECT_EQ(first.CurrHealth(), FULL - 2 * DAMAGE);
  EXPECT_EQ(second.CurrHealth(), FULL - 2 * DAMAGE);
  EXPECT_EQ(outside.CurrHealth(), FULL);
}

TEST_F(DamageAreaTest, ACreatureThatLeavesIsNoLongerHurtAndOneThatComesInWaitsForTheNextRound) {
  game::Enemy& leaving = SpawnCreature({1, 0, 0});
  game::Enemy& coming = SpawnCreature({6, 0, 0});
  game::DamageArea& area = MakeArea();
  RunSeconds(ROUND);
  ASSERT_EQ(leaving.CurrHealth(), FULL - DAMAGE);

  Place(leaving, {-6, 0, 0});
  Place(coming, {0, 0, 1});
  EXPECT_EQ(area.EnemiesInsideCount(), 1u);
  EXPECT_EQ(coming.CurrHealth(), FULL) << "walking in does not hurt at once";
  RunSeconds(ROUND);
  EXPECT_EQ(leaving.CurrHealth(), FULL - DAMAGE);
  EXPECT_EQ(coming.CurrHealth(), FULL - DAMAGE);
}

TEST_F(DamageAreaTest, GoneAndDeadCreaturesAreDroppedAndTheRestStillTakeTheirHit) {
  // The round walks the list from the last comer; the one that dies mid-round
  // leaves the area at once, under the walk.
  game::Enemy& first = SpawnCreature({1, 0, 0});
  game::Enemy& dying = SpawnCreature({-1, 0, 0}, DAMAGE);
  game::Enemy& third = SpawnCreature({0, 0, 1});
  game::Enemy& removed = SpawnCreature({0, 0, -1});
  game::DamageArea& area = MakeArea();
  ASSERT_EQ(area.EnemiesInsideCount(), 4u);
  engine::Destroy(removed.GetGameObject());

  RunSeconds(ROUND);
  EXPECT_FALSE(dying.IsAlive());
  EXPECT_EQ(first.CurrHealth(), FULL - DAMAGE);
  EXPECT_EQ(third.CurrHealth(), FULL - DAMAGE);
  EXPECT_EQ(area.EnemiesInsideCount(), 2u);

  RunSeconds(ROUND);
  EXPECT_EQ(first.CurrHealth(), FULL - 2 * DAMAGE);
  EXPECT_EQ(third.CurrHealth(), FULL - 2 * DAMAGE);
}

TEST_F(DamageAreaTest, SwitchedOffItHurtsNobodyAndSwitchedOnAgainItWaitsAFullRound) {
  game::Enemy& creature = SpawnCreature({1, 0, 0});
  game::DamageArea& area = MakeArea();
  RunSeconds(ROUND / 2);
  area.SetEnabled(false);
  RunSeconds(3 * ROUND);
  EXPECT_EQ(creature.CurrHealth(), FULL);
  EXPECT_EQ(area.EnemiesInsideCount(), 1u) << "the list survives switching off";

  // Switched on, off and on again in one go: still one routine, one hit a round.
  area.SetEnabled(true);
  area.SetEnabled(false);
  area.SetEnabled(true);
  RunSeconds(ROUND - 0.1);
  EXPECT_EQ(creature.CurrHealth(), FULL);
  RunSeconds(0.1);
  EXPECT_EQ(creature.CurrHealth(), FULL - DAMAGE);
  RunSeconds(2 * ROUND);
  EXPECT_EQ(creature.CurrHealth(), FULL - 3 * DAMAGE);
}

TEST_F(DamageAreaTest, TheRoundLengthIsReadAtEachWaitAndZeroMeansEveryFrame) {
  game::Enemy& creature = SpawnCreature({1, 0, 0});
  game::DamageArea& area = MakeArea();
  area.UpdateRoundDuration(0);
  RunSeconds(ROUND);  // the wait under way still ends on time
  const int32_t health = creature.CurrHealth();
  EXPECT_LT(health, FULL);
  RunFrames(5);
  EXPECT_EQ(creature.CurrHealth(), health - 5 * DAMAGE);

  area.UpdateDamage(2);
  RunFrames(1);
  EXPECT_EQ(creature.CurrHealth(), health - 5 * DAMAGE - 2);
}

}  // namespace
