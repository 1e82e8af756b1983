/*
 * Checks a dome's loading, ripples, wear, breaking, recharging and refusal of bad fields through
 * its hit points, flags and material values. Time moves only when a test runs frames, so each
 * check reads the dome at a chosen point of a phase. Tests that need a fully loaded dome call Load
 * first, and the helpers act on whichever dome the shield pointer names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "engine/data/ResourceStore.h"
#include "engine/media/Material.h"
#include "engine/media/MeshRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/defence/ShieldController.h"
#include "game/defence/DamagableByEnemy.h"
#include "game/enemies/EnemyFixture.h"
#include "support/TempFolder.h"

namespace {

// Domes beside a battle, each its own object, in default shape: 10 hit
// points, 0.6 s ripples that grow linearly to their size, 1.5 s loading
// phases, a 0.1 s break unit, a 2 s recharge after 3 quiet seconds.
class BaseShieldTest : public EnemyFixture {
 protected:
  // The effect's template is loaded by the one test that shows it, after the
  // dome is made; data naming a template that is not loaded is refused.
  BaseShieldTest() {
    shield = &MakeDome("Dome", "{}");
    shield->impactPrefabName = "ShieldSpark";
  }

  // Does not call OnLoaded, so fields that cannot work get through here; the rejection test relies
  // on that.
  game::ShieldController& MakeDome(const std::string& name, const std::string& fields) {
    engine::GameObject& dome = world.CreateObject(name);
    dome.AddComponent<engine::MeshRenderer>();
    game::ShieldController& made = dome.AddComponent<game::ShieldController>();
    Configure(made, fields);
    return made;
  }
  // Past both loading phases.
  void Load() { RunSeconds(3.1); }
  // Takes the damage first, while GetHit takes it last. The normal (1, 1, 1) is not of unit
  // length; the impact test compares the spark's direction with its normalised form.
  void Hit(float damage, const glm::vec3& at = {2, 0, 0}, float size = 4.5f) {
    shield->GetHit(at, glm::vec3(1), size, damage);
  }
  float Property(const char* name) const { return shield->ShieldMaterial()->GetFloat(name); }
  // The first three numbers are where the ripple started and w is its present size; all zeros mean
  // a free slot.
  glm::vec4 Ripple(int slot) const { return shield->ShieldMaterial()->GetVector("_Hit" + std::to_string(slot)); }

  game::ShieldController* shield = nullptr;
};

TEST_F(BaseShieldTest, LoadingFadesTheDomeInThenFlashesBackToACalmGlow) {
  world.Frame();
  EXPECT_TRUE(shield->ShieldEnabled());
  EXPECT_EQ(shield->CurrentHP(), 10);
  EXPECT_LT(Property("_Dissolve"), -0.9f) << "it starts all but gone";
  EXPECT_EQ(Property("_Recharge"), -1) << "no recharge band";
  // The dissolve goes from -1 to 1 in 1.5 s, so 0.75 s brings it to the middle. The frame already
  // run adds at most about 0.02, inside the tolerance.
  RunSeconds(0.75);
  EXPECT_NEAR(Property("_Dissolve"), 0, 0.05f);
  EXPECT_EQ(Property("_Glow"), 1);
  // 2.25 s in all: 1.5 s for the first phase and half of the second.
  RunSeconds(0.75 + 0.75);
  EXPECT_EQ(Property("_Dissolve"), 1);
  EXPECT_GT(Property("_Glow"), 95) << "the flash peaks halfway through the second phase";
  RunSeconds(0.8);
  EXPECT_EQ(Property("_Glow"), 1);
  for (int slot = 0; slot < game::ShieldController::HIT_SLOTS; ++slot) EXPECT_EQ(Ripple(slot), glm::vec4(0)) << slot;
}

TEST_F(BaseShieldTest, RipplesTakeTheTenSlotsInTurnAndTheEleventhTakesOverTheOldest) {
  Load();
  for (int i = 0; i < 11; ++i) {
    // Eleven hits of 0.001 wear off 0.011 points in total, too little to break the dome, and the x
    // of each hit tells later which one holds a slot.
    Hit(0.001f, {static_cast<float>(i), 0, 5}, 4);
    world.Frame();
  }
  // The index names the next slot to fill: eleven hits over ten slots wrap round to 1.
  EXPECT_EQ(shield->CurrentHitIndex(), 1);
  EXPECT_EQ(glm::vec3(Ripple(0)), glm::vec3(10, 0, 5)) << "the eleventh ripple is in slot 0";
  for (int slot = 1; slot < 10; ++slot) EXPECT_EQ(Ripple(slot).x, static_cast<float>(slot));
  EXPECT_LT(Ripple(0).w, Ripple(9).w) << "a ripple grows over its life";

  // A ripple lasts 36 frames and the first is 11 old, so 25 more end it. The eleventh is then 26
  // frames old and 4 x 26 / 36 = 2.9 wide, above the 2.5 asked below. The second, one frame
  // younger than the first, ends in the next frame.
  RunSeconds(0.6 - 11.0 / 60);  // when the first ripple would have ended
  EXPECT_EQ(glm::vec3(Ripple(0)), glm::vec3(10, 0, 5)) << "the first ripple's end leaves its successor alone";
  EXPECT_GT(Ripple(0).w, 2.5f);
  world.Frame();
  EXPECT_EQ(Ripple(1), glm::vec4(0)) << "the second ripple has ended";
  RunSeconds(0.2);
  EXPECT_EQ(Ripple(0), glm::vec4(0));
}

TEST_F(BaseShieldTest, WearRaisesTheGlowTowardsTwoThirdsOfTheBreakingGlow) {
  Load();
  struct Step {
    float damage, hitPoints, glow;
  };
  // Glow = 1 + (100 / 1.5 - 1) x worn^3.
  for (const Step& step : {Step{5, 5, 9.208f}, Step{4, 1, 48.87f}, Step{0.9f, 0.1f, 64.72f}}) {
    // Damage adds up to 5, 9 and 9.9 of 10 points. Half worn gives 1 + 65.667 x 0.125 = 9.208. No
    // frame runs before the checks, so the hit itself must set the glow.
    Hit(step.damage);
    EXPECT_NEAR(shield->CurrentHP(), step.hitPoints, 1e-4f);
    EXPECT_NEAR(Property("_Glow"), step.glow, 0.01f) << "at " << step.hitPoints << " hit points";
    EXPECT_TRUE(shield->ShieldEnabled());
  }
}

TEST_F(BaseShieldTest, CreaturesPressingOnTheBaseRippleTheDomeButNeverBreakIt) {
  engine::GameObject& zone = world.CreateObject("Zone", &tower->GetTransform());
  game::DamagableByEnemy& volume = zone.AddComponent<game::DamagableByEnemy>();
  Configure(volume, R"({"_damagableObject": "Base", "_shieldController": "Dome", "_isMainBuilding": true})");
  // Health enough to outlast a minute of attacks, since the base's fall would take the dome down
  // too.
  Configure(*tower, R"({"_defaultHealth": 1000000, "_shieldController": "Dome"})");
  Load();
  game::Enemy& scorpion = Spawn({0, 0, 2.5f});
  // Called by hand, so the creature counts as inside the zone without a physics contact.
  volume.OnTriggerEnter(scorpion.GetGameObject().AddComponent<engine::BoxCollider>());

  RunSeconds(60);
  const float ticks = std::floor(60 / game::DamagableByEnemy::DAMAGE_INTERVAL);
  // Each tick wears off 0.0001 points; two ticks of slack allow for where the first and last fall.
  EXPECT_NEAR(shield->CurrentHP(), 10 - ticks * 0.0001f, 2 * 0.0001f);
  EXPECT_NEAR(Property("_Glow"), 1, 1e-3f);
  EXPECT_TRUE(shield->ShieldEnabled());
  EXPECT_FALSE(shield->IsRecharging()) << "the pressure never lets a quiet spell begin";
}

TEST_F(BaseShieldTest, ABreakingHitFlaresTheDomeThenDissolvesItAndLaterHitsAreIgnored) {
  Load();
  Hit(9999);
  EXPECT_FALSE(shield->ShieldEnabled());
  // The four runs round to 11, 7, 5 and 7 frames, so the checks stand 11, 18, 23 and 30 frames
  // after the hit. The pause, a third of 0.6 s, lasts 12 frames, one more than the first check.
  RunSeconds(0.18);
  EXPECT_EQ(Property("_Glow"), 1) << "a pause of a third of a ripple first";
  EXPECT_EQ(Property("_Dissolve"), 1);
  RunSeconds(0.12);
  EXPECT_GT(Property("_Glow"), 67);
  EXPECT_LT(Property("_Glow"), 100);
  RunSeconds(0.09);
  EXPECT_EQ(Property("_Glow"), 100);
  EXPECT_EQ(Property("_Dissolve"), 1) << "the glow reaches its top before the dissolve starts";
  RunSeconds(0.12);
  EXPECT_EQ(Property("_Dissolve"), -1);

  // Hit points are not held at zero: 10 - 9999 leaves -9989, so the later hit is checked against
  // the value read here.
  const float hitPoints = shield->CurrentHP();
  const int32_t slot = shield->CurrentHitIndex();
  Hit(1);
  EXPECT_EQ(shield->CurrentHP(), hitPoints);
  EXPECT_EQ(shield->CurrentHitIndex(), slot);
}

TEST_F(BaseShieldTest, ABrokenDomeLoadsAnewWhenAWaitThatWasRunningEndsUnlessToldToStayDown) {
  for (const bool reload : {true, false}) {
    SCOPED_TRACE(reload ? "reloads" : "stays down");
    shield = &MakeDome(reload ? "Reloading" : "Staying", reload ? "{}" : R"({"reloadAfterBreak": false})");
    Load();
    // The light hit leaves a wait running when the break comes. The run after the break covers a
    // whole three-second wait and both loading phases, so it suffices even if the break starts the
    // wait over.
    Hit(1);
    RunSeconds(1);
    Hit(9999);
    RunSeconds(3 + 3.1);
    EXPECT_EQ(shield->ShieldEnabled(), reload);
    EXPECT_EQ(Property("_Dissolve"), reload ? 1 : -1);
    EXPECT_EQ(shield->CurrentHP(), reload ? 10 : 10 - 1 - 9999);
  }
}

TEST_F(BaseShieldTest, AQuietSpellRechargesTheDomeAndEveryHitPushesItBack) {
  Load();
  Hit(5);
  RunSeconds(2);
  Hit(1);
  // RechargeRunning tells of the wait before a recharge, not of the recharge: it is true here
  // while IsRecharging is false, and the two swap once the dome starts to fill.
  EXPECT_TRUE(shield->RechargeRunning());
  RunSeconds(2.95);
  EXPECT_FALSE(shield->IsRecharging()) << "three quiet seconds count from the last hit";
  EXPECT_EQ(shield->CurrentHP(), 4);
  RunSeconds(0.05 + 1);
  EXPECT_TRUE(shield->IsRecharging());
  EXPECT_FALSE(shield->RechargeRunning());
  // One of the two recharge seconds has passed, so half of the missing 6 points are back: 4 + 3 =
  // 7. A frame is worth 0.05 points, which the tolerance covers.
  EXPECT_NEAR(shield->CurrentHP(), 7, 0.06f);
  EXPECT_NEAR(Property("_Recharge"), 0, 0.05f) << "the band climbs the dome";
  RunSeconds(1.1);
  EXPECT_FALSE(shield->IsRecharging());
  EXPECT_EQ(shield->CurrentHP(), 10);
  EXPECT_EQ(Property("_Recharge"), 1);
  EXPECT_EQ(Property("_Glow"), 1);
}

TEST_F(BaseShieldTest, AHitDuringARechargeKeepsItsWearAndWaitsForANewQuietSpell) {
  Load();
  Hit(6);
  RunSeconds(3 + 1);
  ASSERT_TRUE(shield->IsRecharging());
  const float reached = shield->CurrentHP();
  Hit(1);
  EXPECT_FALSE(shield->IsRecharging());
  EXPECT_EQ(Property("_Recharge"), -1) << "the band drops away";
  RunSeconds(2);
  EXPECT_NEAR(shield->CurrentHP(), reached - 1, 1e-4f) << "the cut-short recharge does not undo the hit";
  // Two quiet seconds have already passed; one more ends the wait, and 2.1 s covers the recharge.
  RunSeconds(1 + 2.1);
  EXPECT_EQ(shield->CurrentHP(), 10);

  Hit(6);
  RunSeconds(3 + 1);
  // Breaks the dome in mid-recharge, when no wait is left running, so no reload follows even
  // though reloadAfterBreak keeps its default.
  Hit(100);
  RunSeconds(4);
  EXPECT_FALSE(shield->ShieldEnabled());
  EXPECT_LE(shield->CurrentHP(), 0) << "a broken dome does not go on recharging";
  EXPECT_EQ(Property("_Dissolve"), -1);
}

TEST_F(BaseShieldTest, TheImpactEffectTakesTheHitSizeAndAMissingOneSkipsOnlyTheEffect) {
  TempFolder data;
  std::filesystem::copy(OUTPOST_DATA_DIR "/physics.json", data / "physics.json");
  std::ofstream(data / "scenes.json") << R"({"scenes": []})";
  std::filesystem::create_directories(data / "templates");
  std::ofstream(data / "templates" / "ShieldSpark.json") << R"({"name": "ShieldSpark"})";
  engine::ResourceStore::Current().Load(data.Path());
  Load();

  // A size of 0 is still a full hit: it makes a spark, scaled to nothing, and takes slot 0.
  Hit(0.1f, {3, 0, 0}, 0);
  const engine::GameObject* spark = world.Find("ShieldSpark");
  ASSERT_NE(spark, nullptr);
  EXPECT_EQ(spark->GetTransform().Position(), glm::vec3(3, 0, 0));
  EXPECT_EQ(spark->GetTransform().LocalScale(), glm::vec3(0));
  EXPECT_NEAR(glm::dot(spark->GetTransform().Forward(), glm::normalize(glm::vec3(1))), 1, 1e-5f);
  world.Frame();
  EXPECT_EQ(Ripple(0).w, 0) << "a ripple of size 0";
  RunSeconds(0.6);
  EXPECT_EQ(world.Find("ShieldSpark"), nullptr);

  // The name is looked up at each hit, so the change counts from the next one, whose ripple takes
  // slot 1.
  shield->impactPrefabName = "NoSuchSpark";
  Hit(0.1f, {3, 0, 0}, 2);
  world.Frame();
  EXPECT_EQ(world.Find("ShieldSpark"), nullptr);
  EXPECT_GT(Ripple(1).w, 0);
}

TEST_F(BaseShieldTest, StrikingBodiesHitTheDomeWhenSwitchedOnAndFasterThanACrawl) {
  Load();
  engine::GameObject& rock = world.CreateObject("Rock");
  engine::Rigidbody& body = rock.AddComponent<engine::Rigidbody>();
  body.SetMass(5);
  struct Case {
    bool impacts;
    float speed;
    engine::Rigidbody* striker;
    float wear;
  };
  // Only the first strike wears the dome. Each of the others fails on one condition: too slow,
  // impacts switched off, or no rigidbody.
  for (const Case& strike : {Case{true, 2, &body, 1}, Case{true, 0.05f, &body, 0}, Case{false, 8, &body, 0},
                             Case{true, 4, nullptr, 0}}) {
    shield->rigidBodyImpacts = strike.impacts;
    engine::Collision collision;
    collision.rigidbody = strike.striker;
    collision.relativeSpeed = strike.speed;
    collision.point = {0, 1, 2};
    collision.normal = {0, 0, 1};
    const float before = shield->CurrentHP();
    shield->OnCollisionEnter(collision);
    EXPECT_NEAR(before - shield->CurrentHP(), strike.wear, 1e-5f) << strike.speed << " m/s";
  }
  RunSeconds(0.3);
  EXPECT_EQ(glm::vec3(Ripple(0)), glm::vec3(0, 1, 2));
  EXPECT_NEAR(Ripple(0).w, 0.1f, 0.01f) << "halfway to a ripple a fifth of the wear";
  // One slot used, so the three refused strikes left no ripple either.
  EXPECT_EQ(shield->CurrentHitIndex(), 1);
}

TEST_F(BaseShieldTest, DesignerValuesThatCannotWorkAreRejectedByName) {
  struct Case {
    const char* fields;
    const char* named;
  };
  for (const Case& bad : {Case{R"({"maxHP": 0})", "maxHP"}, Case{R"({"loadDuration": -1})", "loadDuration"},
                          Case{R"({"timeBeforeRecharge": -0.5})", "timeBeforeRecharge"},
                          Case{R"({"hitCurve": {"keys": []}})", "hitCurve"}}) {
    // Stands outside the try, so the refusal has to come from OnLoaded and not from reading the
    // fields.
    game::ShieldController& candidate = MakeDome(bad.named, bad.fields);
    try {
      candidate.OnLoaded();
      ADD_FAILURE() << bad.fields << " was accepted";
    } catch (const std::invalid_argument& error) {
      // Searching backwards from position 0 can match only at the very start, so the message must
      // begin with the field's name.
      EXPECT_EQ(std::string(error.what()).rfind(bad.named, 0), 0u) << error.what();
    }
  }
}

}  // namespace
