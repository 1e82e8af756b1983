/*
 * Kills and wounds creatures, then checks what follows: the effect shown, the crystal dropped, the
 * money paid, and the place lost in the registry and the group. Two more tests call a ranged
 * creature's sensor by hand and look up a template by its kind. The creatures hit here come from
 * the fixture's Spawn with 30 health, so a blow of 30 is just enough to kill.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/BoxCollider.h"
#include "game/enemies/EnemyColliderRanged.h"
#include "game/enemies/EnemyFixture.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyListSO.h"
#include "game/player/CollectableCrystal.h"
#include "game/player/FieldSetter.h"

namespace {

class EnemyDeathTest : public EnemyFixture {
 protected:
  // Each effect template carries its own name as its tag, so a test can count by tag what a death
  // left in the world.
  EnemyDeathTest() {
    for (const char* effect : {"Blood", "BloodDirectional", "Burned"}) MakeTemplate(effect).SetTag(effect);
    MakeTemplate("Crystal").AddComponent<game::CollectableCrystal>();
  }
  // The prefab names must match the templates made in the constructor.
  static constexpr const char* kDeathFields = R"({"_bloodParticlePrefab": "Blood",
      "_bloodParticleDirectionalPrefab": "BloodDirectional", "_burnedParticlesPrefab": "Burned",
      "_collectableCrystal": ["Crystal"], "_xp": 15, "_moneyValue": 3})";
};

// With 30 health, a blow of 30 leaves Blood and one of 31 BloodDirectional. Fire leaves Burned at
// 30 and at 80 alike, whatever the size of the blow.
TEST_F(EnemyDeathTest, TheKillingBlowChoosesTheDeathEffect) {
  struct Case {
    int32_t blow;
    bool fire;
    const char* effect;
  };
  for (const Case& c : {Case{30, false, "Blood"}, Case{31, false, "BloodDirectional"}, Case{30, true, "Burned"},
                        Case{80, true, "Burned"}}) {
    game::Enemy& enemy = Spawn({3, 0, 3}, kDeathFields);
    ASSERT_TRUE(enemy.TakeDamage(c.blow, game::CharacterType::Player, std::nullopt, c.fire));
    EXPECT_EQ(world.FindObjectsWithTag(c.effect).size(), 1u) << c.blow << (c.fire ? " fire" : "");
    // Burned is expected twice in a row, so a leftover from the third case would make the fourth
    // count 2.
    RunSeconds(2.1);  // the effect and the corpse are gone
  }
}

// No frame runs after the blow, so the registry, the pay and the crystal must all be settled by
// the time TakeDamage returns.
TEST_F(EnemyDeathTest, DeathLeavesTheRegistryDropsOneCrystalAndPays) {
  game::Enemy& enemy = Spawn({3, 0, 3}, kDeathFields);
  ASSERT_TRUE(game::Enemy::Entities().contains(&enemy));
  enemy.TakeDamage(30, game::CharacterType::Player, std::nullopt, false);
  EXPECT_FALSE(enemy.IsAlive());
  EXPECT_FALSE(game::Enemy::Entities().contains(&enemy));
  EXPECT_EQ(battle->kills, 1);
  EXPECT_EQ(battle->money, 3);
  auto* crystal = world.FindObjectOfType<game::CollectableCrystal>();
  ASSERT_NE(crystal, nullptr);
  EXPECT_EQ(crystal->XpValue(), 15);
  EXPECT_FLOAT_EQ(crystal->GetTransform().Position().y, 0.59f);
  EXPECT_FALSE(enemy.TakeDamage(30, game::CharacterType::Player, std::nullopt, false)) << "died twice";
  EXPECT_EQ(battle->kills, 1);
}

TEST_F(EnemyDeathTest, HitsFromItsOwnSideAreIgnoredAndOthersCountAsInjury) {
  game::Enemy& enemy = Spawn({3, 0, 3});
  EXPECT_FALSE(enemy.TakeDamage(10, game::CharacterType::Enemy, std::nullopt, false));
  EXPECT_TRUE(enemy.TakeDamage(10, game::CharacterType::Player, std::nullopt, false));
  // Only the player's hit counts: 30 - 10 = 20, and the same 10 is kept as injury.
  EXPECT_EQ(enemy.CurrHealth(), 20);
  EXPECT_EQ(enemy.InjuryPoints(), 10);
}

TEST_F(EnemyDeathTest, RangedSensorSetsTheReachFromWhatEntersIt) {
  game::Enemy& enemy = Spawn({0, 0, 0}, R"({"_attackType": "Range"})");
  engine::GameObject& sight = world.CreateObject("Sight", &enemy.GetTransform());
  auto& sensor = sight.AddComponent<game::EnemyColliderRanged>();
  FieldSetter::Set(sensor, "_parentEnemy", enemy);

  engine::GameObject& rock = world.CreateObject("Wreck");
  rock.GetTransform().SetPosition({4, 0, 0});
  auto& rockCollider = rock.AddComponent<engine::BoxCollider>();
  // The handler is called directly, so no physics step or overlap is needed.
  sensor.OnTriggerEnter(rockCollider);
  // The reach is the squared distance plus 33: at 4 m, 16 + 33 = 49.
  EXPECT_FLOAT_EQ(enemy.CurrMaxShootingRange(), 16 + 33);
  EXPECT_EQ(enemy.TargetFollow(), &rock.GetTransform());
  EXPECT_TRUE(enemy.IsFightingAlternativeTarget());

  auto& soldierCollider = soldier->GetGameObject().AddComponent<engine::BoxCollider>();
  sensor.OnTriggerEnter(soldierCollider);
  EXPECT_FLOAT_EQ(enemy.CurrMaxShootingRange(), 66) << "the soldier's reach is fixed, whatever the distance";
}

// Four creatures are offered to a group of three, and the fourth is turned away without an error.
TEST_F(EnemyDeathTest, AGroupAcceptsMembersUpToItsCapacityAndLosesThemAtDeath) {
  auto group = std::make_shared<game::EnemyGroup>(3);
  std::vector<game::Enemy*> members;
  for (int i = 0; i < 4; ++i) {
    members.push_back(&Spawn({static_cast<float>(i), 0, 10}));
    members.back()->SetEnemyGroup(group);
  }
  EXPECT_EQ(group->GetNumberOfEnemies(), 3);
  EXPECT_TRUE(group->IsFull());
  members[0]->TakeDamage(30, game::CharacterType::Player, std::nullopt, false);
  EXPECT_EQ(group->GetNumberOfEnemies(), 2);
  // The death of the first freed a place, so the creature refused before can now join.
  members[3]->SetEnemyGroup(group);
  EXPECT_EQ(group->GetNumberOfEnemies(), 3);
  EXPECT_EQ(game::EnemyGroup().MaxSize(), 100);
}

// Both templates are of the same kind, so the order of the list decides. A kind that is not in the
// list gives null.
TEST_F(EnemyDeathTest, TheEnemyListFindsTheFirstTemplateOfAKind) {
  for (const char* name : {"ScorpionA", "ScorpionB"}) {
    game::Enemy& enemy = MakeTemplate(name).AddComponent<game::Enemy>();
    Configure(enemy, R"({"_enemyType": "Enemy_01_Scorpion"})");
  }
  const auto list = MakeAsset<game::EnemyListSO>("Enemies", R"({"_list": ["ScorpionA", "ScorpionB"]})");
  const game::Enemy* found = list->GetEnemyByType(game::EnemyType::Enemy_01_Scorpion);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetGameObject().Name(), "ScorpionA");
  EXPECT_EQ(list->GetEnemyByType(game::EnemyType::Enemy_03_Magantis), nullptr);
}

}  // namespace
