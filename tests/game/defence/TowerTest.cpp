/*
 * Tests how the base takes damage, both directly and through the contact volume around it.
 * EnemyFixture supplies the tower and the battle and HUD recorders; this fixture adds a health
 * bar, a recording shield and the volume. A creature's collider is handed to the volume by calling
 * its trigger methods directly, the volume then bites on a timer, and the results are read from
 * the tower's health, the bar, the shield and the recorders.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/defence/DamagableByEnemy.h"
#include "game/defence/ShieldHitTarget.h"
#include "game/enemies/EnemyFixture.h"

namespace {

// A component, so the fixture can put it on an object that the JSON fields name, and a hit target,
// so it can receive hits. It adds up count and damage and ignores where the hit landed.
class FakeShield final : public engine::Component, public game::ShieldHitTarget {
  ENGINE_COMPONENT(FakeShield)

 public:
  int hits = 0;
  float wear = 0;
  void GetHit(const glm::vec3&, const glm::vec3&, float, float damage) override {
    ++hits;
    wear += damage;
  }
};

class TowerTest : public EnemyFixture {
 protected:
  // Bar and Shield are created before the Configure calls that refer to them by name, and the
  // closing frame lets the new components start before a test body runs.
  TowerTest() {
    engine::GameObject& bar = world.CreateObject("Bar");
    bar.AddComponent<engine::Text>();
    shield = &world.CreateObject("Shield").AddComponent<FakeShield>();
    Configure(*tower, R"({"_gameOverIfDestroyed": true, "_destroyOnDestroyed": false, "_barText": "Bar",
        "_shieldController": "Shield"})");
    engine::GameObject& zone = world.CreateObject("Zone", &tower->GetTransform());
    volume = &zone.AddComponent<game::DamagableByEnemy>();
    Configure(*volume, R"({"_damagableObject": "Base", "_shieldController": "Shield", "_isMainBuilding": true})");
    world.Frame();
  }
  const std::string& BarText() { return world.Find("Bar")->GetComponent<engine::Text>()->GetText(); }
  // Adds a new collider on each call, so call it once per creature and fetch the collider with
  // GetComponent afterwards.
  engine::Collider& Body(game::Enemy& enemy) { return enemy.GetGameObject().AddComponent<engine::BoxCollider>(); }

  FakeShield* shield = nullptr;
  game::DamagableByEnemy* volume = nullptr;
};

TEST_F(TowerTest, DamageOfTheRemainingHealthBringsTheBaseDownAndEndsTheBattle) {
  EXPECT_TRUE(tower->TakeDamage(250, game::CharacterType::Enemy, std::nullopt, false));
  EXPECT_EQ(BarText(), "1250/1500");
  // Exactly what is left, 1500 - 250 = 1250, so zero health must already count as destroyed.
  EXPECT_TRUE(tower->TakeDamage(1250, game::CharacterType::Enemy, std::nullopt, false));
  EXPECT_TRUE(tower->IsDestroyed());
  EXPECT_EQ(tower->CurrHealth(), 0);
  EXPECT_EQ(BarText(), "0/1500");
  EXPECT_EQ(battle->gameOvers, 1);
  // The total is 9999 and no more, so the 250 and 1250 dealt to the tower were not passed on to
  // the shield.
  EXPECT_EQ(shield->wear, 9999) << "the fall breaks the shield";
  EXPECT_FALSE(tower->TakeDamage(10, game::CharacterType::Enemy, std::nullopt, false));
}

TEST_F(TowerTest, DamageIsRefusedOnceTheBattleIsOver) {
  battle->gameOn = false;
  EXPECT_FALSE(tower->TakeDamage(100, game::CharacterType::Enemy, std::nullopt, false));
  EXPECT_EQ(tower->CurrHealth(), 1500);
  EXPECT_EQ(BarText(), "1500/1500");
  // The same refusal has to hold for damage that arrives by way of the volume, which is judged by
  // the tower's health.
  volume->TakeDamage(100);
  EXPECT_EQ(tower->CurrHealth(), 1500);
}

TEST_F(TowerTest, TheContactVolumeDealsTheSummedBitesEvery033Seconds) {
  game::Enemy& small = Spawn({0, 0, 3}, R"({"_damage": 10})");
  game::Enemy& large = Spawn({3, 0, 0}, R"({"_damage": 15})");
  volume->OnTriggerEnter(Body(small));
  volume->OnTriggerEnter(Body(large));
  EXPECT_EQ(hud->warnings, (std::vector<std::string>{game::DamagableByEnemy::UNDER_ATTACK_MESSAGE})) << "only for the first attacker";
  EXPECT_TRUE(small.IsMeleeAttacking());
  EXPECT_EQ(small.TargetFollow(), &tower->GetTransform());
  // Just past one interval of 0.33 s, so one round has been dealt: 10 + 15 = 25. The tower takes
  // the sum, but the shield gets a hit per attacker, hence 2.
  RunSeconds(0.34);
  EXPECT_EQ(tower->CurrHealth(), 1500 - 25);
  EXPECT_EQ(shield->hits, 2);

  // Dies inside the volume without a trigger exit, so the next round must drop it by itself and
  // deal only the 15 of the other.
  small.TakeDamage(1000, game::CharacterType::Player, std::nullopt, false);
  RunSeconds(0.33);
  EXPECT_EQ(tower->CurrHealth(), 1500 - 25 - 15) << "a dead attacker is dropped without damage";
  EXPECT_EQ(volume->EnemyCount(), 1u);

  // The last attacker leaves, which empties the volume and makes the next entry count as a first
  // one again.
  volume->OnTriggerExit(*large.GetGameObject().GetComponent<engine::Collider>());
  EXPECT_FALSE(large.IsMeleeAttacking());
  volume->OnTriggerEnter(*large.GetGameObject().GetComponent<engine::Collider>());
  EXPECT_EQ(hud->warnings.size(), 2u) << "warned again after the volume emptied";
}

}  // namespace
