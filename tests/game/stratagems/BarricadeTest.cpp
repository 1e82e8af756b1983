/*
 * Plays the barricade stratagem through its life: arrival, upgrades, letting the soldier pass,
 * holding creatures, and removal by age or by damage. StartWithBarricade builds the template and
 * takes the stratagem, and has to come first in a test. CallDown returns the copy while it
 * deploys, CallDownAndStand once it stands. Its health is kept by a Tower on the same object,
 * which the contact zone's component refers to, so the tests hurt it and read it there.
 */
#include <gtest/gtest.h>

#include <string>

#include "DamageAreaFixture.h"
#include "engine/media/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "game/defence/DamagableByEnemy.h"
#include "game/defence/Tower.h"
#include "game/stratagems/Barricade.h"
#include "game/stratagems/DamageArea.h"

namespace {

using areatest::ExpectNear;
using areatest::SPECIAL;
using areatest::Steps;
using game::Barricade;
using game::StratagemType;

constexpr float DEPLOY_SECONDS = 1;
constexpr int32_t HEALTH = 300;
// Must equal the _damagePerRound written into the fence's fields below.
constexpr int32_t FENCE_DAMAGE = 5;
constexpr const char* MORE_HEALTH = R"({"_type": "ModifyHealth", "_integralAdditionType": "Add", "_upgradeVale": 150})";

// A wall 4 m wide and 0.6 m deep with 300 health, one at a time, called
// down in 1 s: the solid wall and the soldier's volume on the barricade's own
// object, the creatures' contact zone, an electric fence (5 damage every
// 0.5 s) and its look, landing smoke, and a teleport effect.
class BarricadeTest : public areatest::DamageAreaFixture {
 protected:
  void StartWithBarricade(const std::string& steps) {
    Barricade& barricade = AddSkill<Barricade>(
        "Barricade", steps,
        {{"baseDeploymentTime", DEPLOY_SECONDS}, {"baseCooldownTime", 20}, {"baseInventoryCount", 1},
         {"baseHealth", HEALTH}});
    engine::GameObject& root = barricade.GetGameObject();
    // Added before the trigger box on the same object, because WallStops asks for the object's
    // first BoxCollider and has to get the solid one.
    auto& wall = root.AddComponent<engine::BoxCollider>();
    Read(wall, R"({"size": [4, 1.5, 0.6]})");
    // Reaches 1.1 m to either side of the middle while the wall's face is at 0.3 m, so the soldier
    // is felt 0.8 m before he would bump into the wall.
    Read(root.AddComponent<engine::BoxCollider>(), R"({"isTrigger": true, "size": [4.8, 2, 2.2]})");
    auto& tower = root.AddComponent<game::Tower>();
    Read(tower, R"({"_defaultHealth": 300})");
    FieldSetter::Set(barricade, "_anim", root.AddComponent<engine::Animator>());
    FieldSetter::Set(barricade, "_wallCollider", wall);

    engine::GameObject& contact = Part(root, "ContactZone");
    // Extends 0.25 m past the wall's faces, so a creature stopped by the wall still touches this
    // zone.
    Read(contact.AddComponent<engine::BoxCollider>(), R"({"isTrigger": true, "size": [4.4, 1.5, 1.1]})");
    FieldSetter::Set(contact.AddComponent<game::DamagableByEnemy>(), "_damagableObject", tower);
    engine::GameObject& fence = Part(root, "ElectricFence");
    fence.SetActive(false);
    Read(fence.AddComponent<engine::BoxCollider>(), R"({"isTrigger": true, "size": [4.8, 1.5, 2]})");
    Read(fence.AddComponent<game::DamageArea>(), R"({"_damagePerRound": 5, "_roundDuration": 0.5})");
    FieldSetter::Set(barricade, "_electricDamageArea", fence);
    engine::GameObject& sparks = Part(root, "ElectricEffect");
    sparks.SetActive(false);
    FieldSetter::Set(barricade, "_electricEffect", sparks);
    FieldSetter::Set(barricade, "_spawnSmoke", Part(root, "SpawnSmoke"));
    FieldSetter::Set(barricade, "_teleportFX", world.CreatePrototype("Teleport"));
    StartBattle();
    Take(StratagemType::Barricade);
  }

  Barricade& CallDown() { return StartDeploying<Barricade>(StratagemType::Barricade); }
  Barricade& CallDownAndStand() { return Deploy<Barricade>(StratagemType::Barricade); }

  static game::Tower& TowerOf(const Barricade& barricade) { return *barricade.GetComponent<game::Tower>(); }
  static bool IsLowered(const Barricade& barricade) {
    return barricade.GetComponent<engine::Animator>()->GetBool(Barricade::DOWN);
  }
  static bool WallStops(const Barricade& barricade) { return barricade.GetComponent<engine::BoxCollider>()->Enabled(); }
};

TEST_F(BarricadeTest, CalledDownInFrontOfTheSoldierAlongHisLookWithItsHealthFromCurrHealth) {
  StartWithBarricade("[]");
  soldier->GetTransform().SetPosition({1, 0, -3});
  Hold(engine::Key::Right);  // he turns east
  RunFrames(1);
  Release(engine::Key::Right);
  RunFrames(1);
  Barricade& barricade = CallDown();

  // The offset follows his look: 2.5 m east takes x from 1 to 3.5, with z unchanged.
  ExpectNear(barricade.GetTransform().Position(), {1 + 2.5f, 0.09f, -3});
  ExpectNear(barricade.GetTransform().Forward(), {1, 0, 0});
  EXPECT_FLOAT_EQ(TowerOf(barricade).CurrHealth(), HEALTH);
  EXPECT_NE(barricade.GetTransform().Find("Teleport"), nullptr) << "it arrives in a teleport effect";
  EXPECT_TRUE(barricade.GetComponent<engine::Animator>()->GetBool(Barricade::LOWER));
  EXPECT_TRUE(Barricade::Entities().Empty()) << "it stands in the world but joins the queue when deployed";

  RunSeconds(DEPLOY_SECONDS + 0.05);
  EXPECT_EQ(barricade.GetTransform().Find("Teleport"), nullptr);
  EXPECT_TRUE(Shows(barricade, "SpawnSmoke"));
  EXPECT_EQ(Barricade::Entities().Count(), 1u);
}

TEST_F(BarricadeTest, AnUpgradeSetsAStandingBarricadeBackToItsNewFullHealth) {
  StartWithBarricade(Steps({MORE_HEALTH}));
  Barricade& barricade = CallDownAndStand();
  // Takes 260 of the 300 health and leaves 40, so a refill can be told from a mere addition.
  TowerOf(barricade).TakeDamage(HEALTH - 40, game::CharacterType::Enemy, std::nullopt, false);
  ASSERT_FLOAT_EQ(TowerOf(barricade).CurrHealth(), 40);

  Take(StratagemType::Barricade);
  EXPECT_EQ(barricade.CurrHealth, HEALTH + 150);
  // The upgrade refills the wall to 300 + 150 = 450; adding to what was left would give 190.
  EXPECT_FLOAT_EQ(TowerOf(barricade).CurrHealth(), HEALTH + 150);
}

TEST_F(BarricadeTest, FromTheFirstSpecialItIsAnElectricFence) {
  StartWithBarricade(Steps({SPECIAL, SPECIAL}));
  Barricade& barricade = CallDownAndStand();  // the wall runs along x at z = 2.5
  // The fence reaches from z = 1.5 to 3.5, and this creature of radius 0.5 begins at 2.9: inside
  // the fence, yet clear of the wall's face at 2.8. With no acceleration it stays there.
  game::Enemy& creature = SpawnCreature({0, 0, 3.4f});

  RunSeconds(1);
  EXPECT_FALSE(Shows(barricade, "ElectricFence"));
  EXPECT_FALSE(Shows(barricade, "ElectricEffect"));
  EXPECT_EQ(creature.CurrHealth(), STURDY);

  // The second pass shows that a further special leaves the fence on.
  for (int32_t special = 1; special <= 2; ++special) {
    Take(StratagemType::Barricade);
    SCOPED_TRACE("special " + std::to_string(special));
    EXPECT_TRUE(Shows(barricade, "ElectricFence"));
    EXPECT_TRUE(Shows(barricade, "ElectricEffect"));
  }
  const int32_t beforeShocks = creature.CurrHealth();
  RunSeconds(1);
  // Two rounds of 0.5 s fit in the second, so the creature loses 2 * 5 = 10.
  EXPECT_EQ(creature.CurrHealth(), beforeShocks - 2 * FENCE_DAMAGE);
}

TEST_F(BarricadeTest, TheSoldierWalksThroughItAndItRisesBehindHim) {
  StartWithBarricade("[]");
  GiveSoldierABody();
  Barricade& barricade = CallDownAndStand();  // 2.5 m north of him
  ASSERT_TRUE(WallStops(barricade));

  Hold(engine::Key::Up);
  bool loweredWhileInside = false;
  for (int frame = 0; frame < 90; ++frame) {
    RunFrames(1);
    // Overwritten on every frame he is inside, so the last such frame decides. If he never gets in
    // it stays false, and the check below fails for that too.
    if (barricade.IsPlayerInside()) loweredWhileInside = IsLowered(barricade) && !WallStops(barricade);
  }
  Release(engine::Key::Up);
  RunFrames(1);

  EXPECT_TRUE(loweredWhileInside);
  // The volume that feels him ends at z = 3.6, so past 5 he has left it entirely and the wall
  // should be up again.
  EXPECT_GT(soldier->GetTransform().Position().z, 5) << "he came out on the far side";
  EXPECT_FALSE(barricade.IsPlayerInside());
  EXPECT_FALSE(IsLowered(barricade));
  EXPECT_TRUE(WallStops(barricade));
}

TEST_F(BarricadeTest, CreaturesInItsWayAreHeldThereAndBreakIt) {
  StartWithBarricade("[]");
  soldier->GetTransform().SetPosition({0, 0, -30});
  Barricade& barricade = CallDownAndStand();  // at z = -27.5
  // Outlives the barricade, which is gone by the end of this test; the plain reference is used
  // only up to its fall.
  const engine::Ref<Barricade> standing(barricade);
  game::Enemy& creature = SpawnCreature({0, 0, -21}, STURDY, R"({"_accelerationSpeed": 600, "_damage": 10})");

  RunSeconds(3);
  ASSERT_TRUE(standing);
  // Half the wall's depth is 0.3, and 0.4 of the creature's radius of 0.5 is asked for, which
  // leaves 0.1 m of slack: it must be beyond z = -26.8.
  EXPECT_GT(creature.GetTransform().Position().z, -27.5f + 0.3f + 0.4f) << "held on the far side of the wall";
  EXPECT_TRUE(creature.IsMeleeAttacking());
  EXPECT_EQ(creature.TargetFollow(), &barricade.GetTransform());
  EXPECT_LT(TowerOf(barricade).CurrHealth(), HEALTH) << "its bites wear the wall down";

  // Long enough for the bites to use up the remaining health and for the creature to walk on past
  // the wall's place.
  RunSeconds(30);
  EXPECT_FALSE(standing) << "a fallen barricade is removed";
  EXPECT_FALSE(creature.IsMeleeAttacking());
  EXPECT_LT(creature.GetTransform().Position().z, -27.5f) << "and the way is open";
}

TEST_F(BarricadeTest, AtTheLimitTheOldestTeleportsAwayButABrokenOneIsOnlyDropped) {
  StartWithBarricade("[]");
  const engine::Ref<Barricade> first(CallDownAndStand());
  // Six metres aside, the second wall covers x from 4 to 8 and stays clear of the first, which
  // covers -2 to 2.
  soldier->GetTransform().SetPosition({6, 0, 0});

  Barricade& second = CallDown();
  EXPECT_EQ(RootsNamed("Teleport"), 1u) << "the old one leaves in a teleport effect";
  RunSeconds(0.9);
  EXPECT_TRUE(first) << "it goes after 1 s";
  // Now 1.1 s have passed since the call: the first is gone and the second has finished its own 1
  // s deployment, so the count is one.
  RunSeconds(0.2);
  EXPECT_FALSE(first);
  EXPECT_EQ(RootsNamed("Teleport"), 0u);
  EXPECT_EQ(Barricade::Entities().Count(), 1u);

  // Exactly its full health, so the barricade breaks; the frame after it lets the removal happen
  // before the next call.
  TowerOf(second).TakeDamage(HEALTH, game::CharacterType::Enemy, std::nullopt, false);
  RunFrames(1);
  soldier->GetTransform().SetPosition({-6, 0, 0});
  const engine::Ref<Barricade> third(CallDown());
  // The third one's arrival effect hangs under the barricade itself and isn't a root object, so a
  // root "Teleport" could come only from an old wall leaving.
  EXPECT_EQ(RootsNamed("Teleport"), 0u) << "nothing left to remove";
  RunSeconds(DEPLOY_SECONDS + 0.05);
  EXPECT_TRUE(third);
  EXPECT_EQ(Barricade::Entities().Count(), 1u);
}

}  // namespace
