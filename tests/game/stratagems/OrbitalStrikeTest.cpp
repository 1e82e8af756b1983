/*
 * Traces the orbital strike from the click to the blast: the scan for a creature in reach, the ray
 * that marks the spot, and the blast on that spot once the deployment ends. Without a target the
 * call is dropped inside the click, and moving calls it off later; neither starts a cooldown. The
 * tests count marks and glows by tag and read the strike's copy through Deploying() while it is
 * still pending. The last test climbs through the levels to see which steps change the blast, the
 * damage and the cooldown.
 */
#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "DamageAreaFixture.h"
#include "game/player/ExplosionTemplate.h"
#include "game/player/FieldSetter.h"
#include "game/stratagems/SkillOrbitalStrike.h"

namespace {

using game::SkillOrbitalStrike;
using game::StratagemType;

// Level steps: a Special, a shorter cooldown, then two more Specials.
constexpr const char* STEPS = R"([
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
  {"UpgradeList": [{"_type": "ModifyCooldown", "_integralAdditionType": "Subtract", "_upgradeVale": 5},
                   {"_type": "ModifyDamage", "_integralAdditionType": "Multiply", "_upgradeVale": 2}]},
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]}])";

// The strike as shipped, with a scan reach of 4 m (16 square metres), 1 s to
// deploy, 25 s cooldown and 150 damage; marks and glows are bare objects.
class OrbitalStrikeTest : public areatest::DamageAreaFixture {
 protected:
  // Has to match baseDeploymentTime in the template below.
  static constexpr float DEPLOYMENT_TIME = 1;

  OrbitalStrikeTest() {
    ExplosionTemplate::ConfigureLayers();
    const game::Explosion& blast = ExplosionTemplate::Make(world, "Blast", true);
    engine::GameObject& ray = world.CreatePrototype("Ray");
    // Objects made from the prototypes carry these tags, which is how Count finds them; the
    // prototypes themselves are not counted.
    ray.SetTag("Ray");
    engine::GameObject& glow = world.CreatePrototype("Glow");
    glow.SetTag("Glow");
    AddUpgradeTable("SkillOrbitalStrikeUpgrades",
                    nlohmann::json{{"_type", "OrbitalStrike"}, {"_upgrades", nlohmann::json::parse(STEPS)}}.dump());
    // The scan distance is a squared length: 16 stands for a reach of 4 m. A creature 4.1 m away
    // gives 16.81 and is missed.
    auto& strike = AddSkillTemplate<SkillOrbitalStrike>("SkillOrbitalStrike", R"({
        "stratagemType": "OrbitalStrike", "baseDeploymentTime": 1, "baseCooldownTime": 25, "baseDamage": 150,
        "upgrades": "SkillOrbitalStrikeUpgrades", "_orbitalStrikeScanDistance": 16, "_scannerGlowLifetime": 1})");
    FieldSetter::Set(strike, "_orbitalStikeRayPrefab", ray);
    FieldSetter::Set(strike, "_orbitalStikeScannerGlowPrefab", glow);
    FieldSetter::Set(strike, "_explosionPrefab", blast.GetGameObject());
    StartBattle();
    Take(StratagemType::OrbitalStrike);
  }
  // The layers are global and must not carry over into the next test.
  ~OrbitalStrikeTest() override { engine::Layers::Reset(); }

  size_t Count(const char* tag) const { return world.FindObjectsWithTag(tag).size(); }
};

TEST_F(OrbitalStrikeTest, WithNoCreatureInReachTheCallIsDroppedAtOnce) {
  struct Case {
    bool creature;
    glm::vec3 at;
  };
  // Nobody at all, then a creature just out of reach to the east and to the south.
  for (const Case& c : {Case{false, {}}, Case{true, {4.1f, 0, 0}}, Case{true, {0, 0, -4.1f}}}) {
    engine::Ref<game::Enemy> creature(c.creature ? &SpawnCreature(c.at) : nullptr);
    // Counted before the click, so the check is for one new glow, whatever an earlier case may
    // have left.
    const size_t glows = Count("Glow");
    Click(StratagemType::OrbitalStrike);
    EXPECT_EQ(Count("Glow"), glows + 1) << "the glow shows all the same";
    // No frame has run yet: the call is refused within the click. The bar and the strike's copy
    // are checked one frame later.
    EXPECT_EQ(manager->SkillTypeDeploying(), nullptr);
    EXPECT_FALSE(soldier->IsDeployingStratagem());
    RunFrames(1);
    EXPECT_FALSE(BarShown());
    EXPECT_EQ(world.FindObjectOfType<SkillOrbitalStrike>(), nullptr) << "the copy is gone";
    EXPECT_EQ(Count("Ray"), 0u);
    // Well past the time at which a pending strike would have landed.
    RunSeconds(DEPLOYMENT_TIME + 0.5);
    EXPECT_TRUE(cooldownsStarted.empty()) << "no cooldown for a dropped call";
    if (creature) {
      EXPECT_EQ(creature->CurrHealth(), STURDY) << "no blast";
      // Removed so that the next case meets its own creature alone.
      engine::Destroy(creature->GetGameObject());
    }
  }
}

TEST_F(OrbitalStrikeTest, TheBlastLandsOnTheSpotMarkedAtTheCall) {
  // The reach includes its edge: exactly 4 m still counts.
  game::Enemy& marked = SpawnCreature({0, 0, 4});  // 16 square metres: just in reach
  Click(StratagemType::OrbitalStrike);
  auto* strike = Deploying<SkillOrbitalStrike>();
  ASSERT_NE(strike, nullptr);
  EXPECT_TRUE(soldier->IsDeployingStratagem());
  // The mark takes the creature's ground position at the moment of the click, raised to a fixed
  // height.
  EXPECT_EQ(strike->CurrOrbitalStrikePosition(), glm::vec3(0, SkillOrbitalStrike::MARK_HEIGHT, 4));
  ASSERT_EQ(Count("Ray"), 1u);
  EXPECT_EQ(world.FindWithTag("Ray")->GetTransform().Position(), strike->CurrOrbitalStrikePosition());

  Place(marked, {0, 0, 9});  // runs off
  // Half a metre from the mark, inside the first level's blast radius of 0.6 m.
  game::Enemy& bystander = SpawnCreature({0.5f, 0, 4});
  RunSeconds(DEPLOYMENT_TIME);
  // The strike does not follow its target: 5 m away from the mark, the creature is unhurt.
  EXPECT_EQ(marked.CurrHealth(), STURDY);
  EXPECT_EQ(bystander.CurrHealth(), STURDY - 150);
  ASSERT_EQ(cooldownsStarted.size(), 1u);
  EXPECT_EQ(cooldownsStarted[0].second, 25);
  EXPECT_EQ(Count("Ray"), 0u) << "the ray ends with the blast";
  RunSeconds(1);
  EXPECT_EQ(Count("Glow"), 0u) << "the glow has gone by itself";
  EXPECT_EQ(world.FindObjectOfType<SkillOrbitalStrike>(), nullptr) << "the spent strike's copy is gone";
}

TEST_F(OrbitalStrikeTest, MovingCallsTheStrikeOffAndTakesTheRayDown) {
  game::Enemy& creature = SpawnCreature({2, 0, 0});
  Click(StratagemType::OrbitalStrike);
  ASSERT_EQ(Count("Ray"), 1u);
  // The creature stays in reach, so it is the movement alone that ends the strike.
  Hold(engine::Key::Right);
  RunFrames(1);
  Release(engine::Key::Right);
  RunFrames(1);
  EXPECT_EQ(Count("Ray"), 0u);
  // A strike still pending would have hit the creature by now.
  RunSeconds(DEPLOYMENT_TIME + 0.5);
  EXPECT_EQ(creature.CurrHealth(), STURDY);
  EXPECT_TRUE(cooldownsStarted.empty());
}

TEST_F(OrbitalStrikeTest, SpecialsWidenTheBlastAndDamageModulesDoNot) {
  // Held in place, so every blast's shove leaves it in reach.
  SpawnCreature({3, 0, 0}).GetComponent<engine::Rigidbody>()->SetConstraints(
      {.freezePositionX = true, .freezePositionZ = true, .freezeRotation = true});
  struct Case {
    int level;
    float explosionRadius;
    float cooldown;
  };
  int level = 1;
  // Specials come at levels 2, 4 and 5: the radius goes from 0.6 to 1 to 1.38 and then stays, so
  // the third adds nothing to it. Level 3 takes 5 s off the cooldown of 25, while its doubling of
  // damage leaves 150 as it was.
  for (const Case& c : {Case{1, 0.6f, 25}, Case{2, 1, 25}, Case{3, 1, 20}, Case{4, 1.38f, 20}, Case{5, 1.38f, 20}}) {
    for (; level < c.level; ++level) Take(StratagemType::OrbitalStrike);
    Click(StratagemType::OrbitalStrike);
    auto* strike = Deploying<SkillOrbitalStrike>();
    ASSERT_NE(strike, nullptr) << "level " << c.level;
    EXPECT_FLOAT_EQ(strike->ExplosionRadius(), c.explosionRadius) << "level " << c.level;
    EXPECT_FLOAT_EQ(strike->CurrDamage, 150) << "level " << c.level;
    RunSeconds(DEPLOYMENT_TIME + 0.05);
    // The list grows by one with each strike, so the last entry belongs to this level.
    EXPECT_FLOAT_EQ(cooldownsStarted.back().second, c.cooldown) << "level " << c.level;
  }
}

}  // namespace
