/*
 * Exercises a placed flamethrower turret: what its Special steps change in looks, reach and
 * damage, how the template's numbers arrive in its fire areas, and how a target lights and puts
 * out the flames. Each test gets one turret from CallIn and keeps reading that same object, so
 * later upgrades must reach a turret that already stands. After the call-in, game time moves on
 * through RunFrames and RunSeconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "TurretFixture.h"

namespace {

using game::StratagemType;

class FlamethrowerTest : public turrettest::TurretFixture {
 protected:
  // The steps and fields go into the template before the battle starts, which is why they are
  // parameters here. The single Take gives level 1, that is Special 0, and Deploy hands back the
  // turret placed in the world.
  game::SkillTurretFlamethrower& CallIn(const std::string& steps = "[]",
                                        const nlohmann::json& fields = nlohmann::json::object()) {
    AddFlamethrower(steps, fields);
    StartBattle();
    Take(StratagemType::SentryFlamethrower);
    return Deploy<game::SkillTurretFlamethrower>(StratagemType::SentryFlamethrower);
  }

  // Reads the zone under Head at every step, also at Special 3, when Head is hidden and Double is
  // shown.
  static float FlameDepth(const game::SkillTurretFlamethrower& flamethrower) {
    return PartOf(flamethrower, "Head/Fire/Zone").GetComponent<engine::BoxCollider>()->Size().z;
  }
};

// baseDamage 5, baseRadius 1.5, a round every 0.5 s. The first step also
// carries a damage module, which this kind ignores.
TEST_F(FlamethrowerTest, SpecialStepsLengthenTheFlameTurnItBlueAndBringTheDoubleCannon) {
  game::SkillTurretFlamethrower& flamethrower = CallIn(R"([
    {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1},
                     {"_type": "ModifyDamage", "_integralAdditionType": "Add", "_upgradeVale": 10}]},
    {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
    {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]}])");
  struct Case {
    const char* flames;
    const char* cannon;
    float depth;
    float rangeScale;
    int32_t damage;
  };
  // Indexed by the Special count. If the first step's damage module counted, the second row would
  // read 15 instead of 5.
  const Case levels[] = {
      {"Head/Fire/FlamesNormal", "Head", FLAME_DEPTH, 1, 5},
      {"Head/Fire/FlamesNormal", "Head", 4, 1.05f, 5},
      {"Head/Fire/FlamesBlue", "Head", 4, 1.05f, 7},
      {"Double/Fire/FlamesBlueDouble", "Double", 4, 1.05f, 6},
  };
  for (int32_t special = 0; special < 4; ++special) {
    // Nothing is deployed again: each Take raises the turret already standing by one step.
    if (special > 0) Take(StratagemType::SentryFlamethrower);
    const Case& c = levels[special];
    const std::string at = "special " + std::to_string(special);
    ASSERT_EQ(flamethrower.CurrSpecial, special);
    // Going through all three flame objects also catches one left on from the step before. The
    // std::string makes the comparison one of text, not of pointer addresses.
    for (const char* flames : {"Head/Fire/FlamesNormal", "Head/Fire/FlamesBlue", "Double/Fire/FlamesBlueDouble"}) {
      EXPECT_EQ(Shown(flamethrower, flames), std::string(flames) == c.flames) << at << ": " << flames;
    }
    EXPECT_EQ(Shown(flamethrower, "Head"), std::string(c.cannon) == "Head") << at;
    EXPECT_EQ(Shown(flamethrower, "Double"), std::string(c.cannon) == "Double") << at;
    EXPECT_EQ(flamethrower.ObjectToRotate(), &PartOf(flamethrower, c.cannon).GetTransform()) << at;
    EXPECT_FLOAT_EQ(FlameDepth(flamethrower), c.depth) << at;
    EXPECT_FLOAT_EQ(flamethrower.RangeCollider()->GetTransform().LocalScale().x, c.rangeScale) << at;
    EXPECT_EQ(AnimatorOf(flamethrower).GetInteger("Special"), special) << at;
    for (size_t i = 0; i < game::SkillTurretFlamethrower::FIRE_AREA_COUNT; ++i) {
      EXPECT_EQ(flamethrower.GetFireDamageArea(i)->DamagePerRound(), c.damage) << at << ", area " << i;
      EXPECT_FLOAT_EQ(flamethrower.GetFireDamageArea(i)->RoundDuration(), 0.5f) << at << ", area " << i;
    }
  }
}

TEST_F(FlamethrowerTest, ItsAreasBurnWholeDamageAtItsAttackRate) {
  game::SkillTurretFlamethrower& flamethrower = CallIn("[]", {{"baseDamage", 4.9}, {"baseAttackRate", 0.8}});
  // 4.9 becomes 4: the fraction is cut off, where rounding would give 5.
  EXPECT_EQ(flamethrower.GetFireDamageArea(0)->DamagePerRound(), 4);
  EXPECT_FLOAT_EQ(flamethrower.GetFireDamageArea(0)->RoundDuration(), 0.8f);
}

// It lands at (0, 0.09, 2), facing north. A creature 2 m east is in range:
// the head turns to it and the flames light and burn it, 5 every 0.5 s.
TEST_F(FlamethrowerTest, ItTurnsToACreatureInRangeAndBurnsItWhileItStaysThere) {
  game::SkillTurretFlamethrower& flamethrower = CallIn();
  EXPECT_FALSE(Shown(flamethrower, "Head/Fire")) << "no flames without a target";
  game::Enemy& creature = SpawnCreature(flamethrower.GetTransform().Position() + glm::vec3(2, 0, 0));
  RunFrames(2);
  ASSERT_EQ(flamethrower.EnemyToShootAt(), &creature);
  const glm::vec3 facing = flamethrower.ObjectToRotate()->Forward();
  // Only the ground direction counts here, so a tilt of the head up or down does not matter; (1,
  // 0) is east.
  EXPECT_NEAR(glm::distance(glm::normalize(glm::vec2(facing.x, facing.z)), glm::vec2(1, 0)), 0, 1e-4f);
  EXPECT_TRUE(Shown(flamethrower, "Head/Fire"));
  // Long enough for two rounds of 0.5 s, with 0.05 s to spare and a third still far off.
  RunSeconds(1.05);
  EXPECT_EQ(creature.CurrHealth(), STURDY - 2 * 5);

  Walk(creature, {0, 0, 12});
  RunFrames(2);
  EXPECT_EQ(flamethrower.EnemyToShootAt(), nullptr);
  EXPECT_FALSE(Shown(flamethrower, "Head/Fire"));
  // Two more rounds would fit into this second, so unchanged health shows that the burning has
  // stopped.
  RunSeconds(1);
  EXPECT_EQ(creature.CurrHealth(), STURDY - 2 * 5);
}

}  // namespace
