/*
 * The tests pin down the rules of damage that characters share: who may hurt whom, when a hit
 * kills, what Die is told, how slows stack and what Start sets up. Dummy stands in for a real
 * character and records its deaths. Side and health must be set before the first frame, because
 * Start copies them onward.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "FieldSetter.h"
#include "engine/core/Engine.h"
#include "game/player/CharacterBase.h"
#include "game/player/Gun.h"

using engine::World;
using game::CharacterBase;
using game::CharacterType;

namespace {

// A character that writes down each death.
class Dummy final : public CharacterBase {
  ENGINE_COMPONENT(Dummy)

 public:
  std::vector<int32_t> deaths;

  void Setup(CharacterType side, int32_t health) {
    _characterType = side;
    _defaultHealth = health;
  }

 protected:
  // Nothing is destroyed here, so a test can go on hitting and reading the character after its
  // death.
  void Die(int32_t lastDamageTaken, std::optional<glm::vec3>, bool) override { deaths.push_back(lastDamageTaken); }
};

class DamageContractTest : public ::testing::Test {
 protected:
  Dummy& Make(CharacterType side, int32_t health) {
    auto& dummy = world.CreateObject("Dummy").AddComponent<Dummy>();
    dummy.Setup(side, health);
    world.Frame();  // Start fills the health
    return dummy;
  }

  World world;
};

TEST_F(DamageContractTest, NoSideHurtsItsOwn) {
  struct Case {
    CharacterType target, from;
    bool taken;
  };
  for (const Case& c : {Case{CharacterType::Player, CharacterType::Player, false},
                        Case{CharacterType::Enemy, CharacterType::Enemy, false},
                        Case{CharacterType::Player, CharacterType::Enemy, true},
                        Case{CharacterType::Enemy, CharacterType::Player, true}}) {
    Dummy& dummy = Make(c.target, 100);
    // The return value tells whether the hit counted: a refused one gives false and leaves all 100
    // health, an accepted one leaves 75.
    EXPECT_EQ(dummy.TakeDamage(25, c.from, glm::vec3(1, 0, 0), false), c.taken);
    EXPECT_EQ(dummy.CurrHealth(), c.taken ? 75 : 100);
  }
}

TEST_F(DamageContractTest, TheHitOfExactlyTheRemainingHealthKillsOnce) {
  Dummy& dummy = Make(CharacterType::Enemy, 10);
  EXPECT_TRUE(dummy.TakeDamage(10, CharacterType::Player, std::nullopt, false));
  EXPECT_TRUE(dummy.HasDied());
  EXPECT_EQ(dummy.deaths, std::vector<int32_t>{10});

  // A hit on the dead is refused outright: health stays at 0 instead of going to -5, and no second
  // death is recorded.
  EXPECT_FALSE(dummy.TakeDamage(5, CharacterType::Player, std::nullopt, true));
  EXPECT_EQ(dummy.CurrHealth(), 0);
  EXPECT_EQ(dummy.deaths.size(), 1u);
}

TEST_F(DamageContractTest, AnOverkillLeavesHealthBelowZeroAndPassesTheLastHit) {
  Dummy& dummy = Make(CharacterType::Enemy, 10);
  dummy.TakeDamage(4, CharacterType::Player, std::nullopt, false);
  dummy.TakeDamage(37, CharacterType::Player, std::nullopt, false);
  // 10 - 4 leaves 6, and 6 - 37 gives -31 with no clamp at zero. Die gets the full 37 of the last
  // hit, neither the 6 that were left nor the total of 41.
  EXPECT_EQ(dummy.CurrHealth(), -31);
  EXPECT_EQ(dummy.deaths, std::vector<int32_t>{37});
}

TEST_F(DamageContractTest, OverlappingSlowsLastUntilTheLastEnds) {
  Dummy& dummy = Make(CharacterType::Enemy, 10);
  dummy.ApplySlowEffect(true);
  dummy.ApplySlowEffect(true);
  // Two slows are on and one ends, so one still holds. A plain flag would already be cleared here.
  dummy.ApplySlowEffect(false);
  EXPECT_TRUE(dummy.EffectSlow());
  dummy.ApplySlowEffect(false);
  EXPECT_FALSE(dummy.EffectSlow());
}

TEST_F(DamageContractTest, StartGivesTheGunTheCharactersSide) {
  auto& gun = world.CreateObject("Gun").AddComponent<game::Gun>();
  auto& armed = world.CreateObject("Armed").AddComponent<Dummy>();
  armed.Setup(CharacterType::Enemy, 30);
  // The gun is attached before the frame that runs Start, which is when it takes over the side.
  FieldSetter::Set(armed, "_gun", gun);
  world.Frame();
  EXPECT_EQ(gun.GunFrom(), CharacterType::Enemy);

  // A character with no gun must get through Start as well, with its health filled.
  Dummy& unarmed = Make(CharacterType::Enemy, 30);
  EXPECT_EQ(unarmed.CurrHealth(), 30);
  EXPECT_EQ(unarmed.GetGun(), nullptr);
}

}  // namespace
