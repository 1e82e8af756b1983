/*
 * Covers the minefield from its deployment to the single mine: the throw, arming on landing, the
 * fuse, the blast, and re-arming or being used up. The fixture builds a mine prototype and a
 * minefield template, takes the stratagem, and offers Deploy for mines still in the air and
 * LayMines for mines on the ground. The tests keep the mines as Refs, which turn false when a mine
 * is destroyed, and drive the rest by placing creatures and running time. Waits are written
 * relative to the mine's own THROW_DURATION, FUSE_DELAY and REARM_DELAY wherever the exact moment
 * matters.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "DamageAreaFixture.h"
#include "engine/media/MeshRenderer.h"
#include "game/player/ExplosionTemplate.h"
#include "game/player/FieldSetter.h"
#include "game/stratagems/SkillMineField.h"
#include "game/stratagems/StratagemMine.h"

namespace {

using game::SkillMineField;
using game::StratagemMine;
using game::StratagemType;

// Level steps: twice the blast size, then two Specials.
constexpr const char* STEPS = R"([
  {"UpgradeList": [{"_type": "ModifiesAreaOfEffect", "_integralAdditionType": "Multiply", "_upgradeVale": 2}]},
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]},
  {"UpgradeList": [{"_type": "Special", "_integralAdditionType": "Add", "_upgradeVale": 1}]}])";

// Each call makes a separate material, so a mine's look can be told by comparing addresses.
std::shared_ptr<engine::Material> Look(const char* name) {
  auto material = std::make_shared<engine::Material>();
  material->SetAssetName(name);
  return material;
}

// The minefield with mines built as the shipped one is: a disabled trigger
// on the root, an "Armed" look holding the two lights, and a "Cap" renderer
// that turns dark while spent. At level 1 a mine's blast is half the blast
// template's size.
class MineFieldTest : public areatest::DamageAreaFixture {
 protected:
  // Has to match baseDeploymentTime in the template below, as BASE_RADIUS has to match baseRadius.
  static constexpr float DEPLOYMENT_TIME = 1;
  static constexpr float BASE_RADIUS = 0.5f;

  MineFieldTest() {
    // The layers come first, because the mine root looks up "Trigger" by name a few lines on.
    ExplosionTemplate::ConfigureLayers();
    const game::Explosion& blast = ExplosionTemplate::Make(world, "Blast", true);
    engine::GameObject& mineRoot = world.CreatePrototype("Mine");
    mineRoot.SetLayer(engine::Layers::NameToLayer("Trigger"));
    Read(mineRoot.AddComponent<engine::SphereCollider>(), R"({"radius": 0.6, "isTrigger": true})");
    auto& mine = mineRoot.AddComponent<StratagemMine>();
    engine::GameObject& armed = Part(mineRoot, "Armed");
    // These fields point at the mine's own children, so the lights and the cap have to exist
    // before they are set.
    FieldSetter::Set(mine, "_collider", mineRoot);
    FieldSetter::Set(mine, "_explosion", blast.GetGameObject());
    FieldSetter::Set(mine, "_effect", armed);
    FieldSetter::Set(mine, "_blinkingLight", Part(armed, "BlinkingLight"));
    FieldSetter::Set(mine, "_groundLight", Part(armed, "GroundLight"));
    FieldSetter::Set(mine, "_renderer", Part(mineRoot, "Cap").AddComponent<engine::MeshRenderer>());
    FieldSetter::Set(mine, "_materialRed", red);
    FieldSetter::Set(mine, "_materialDark", dark);
    AddUpgradeTable("SkillMinesUpgrades",
                    nlohmann::json{{"_type", "Mine"}, {"_upgrades", nlohmann::json::parse(STEPS)}}.dump());
    auto& field = AddSkillTemplate<SkillMineField>("SkillMines", R"({
        "stratagemType": "Mine", "baseDeploymentTime": 1, "baseCooldownTime": 18, "baseRadius": 0.5,
        "upgrades": "SkillMinesUpgrades"})");
    // The prefab goes onto the template before the battle begins, so the copy made by each click
    // knows what to throw.
    FieldSetter::Set(field, "_minePrefab", mineRoot);
    StartBattle();
    Take(StratagemType::Mine);
  }
  // The layer names are global state and would otherwise carry over into the next test.
  ~MineFieldTest() override { engine::Layers::Reset(); }

  // Stands through a deployment from `from`; the minefield copy.
  SkillMineField& Deploy(const glm::vec3& from = glm::vec3(0)) {
    // The mines land around the soldier, so he is moved before the click.
    soldier->GetTransform().SetPosition(from);
    Click(StratagemType::Mine);
    SkillMineField* field = Deploying<SkillMineField>();
    // Throws because the fatal gtest assertions work only in functions that return void.
    if (!field) throw std::logic_error("no minefield deployment started");
    // The extra 0.02 s is a little more than one frame, so the deployment is surely over while the
    // mines are still in the air.
    RunSeconds(DEPLOYMENT_TIME + 0.02);
    return *field;
  }
  // Deploys and lets the mines land.
  std::vector<engine::Ref<StratagemMine>> LayMines(const glm::vec3& from = glm::vec3(0)) {
    const SkillMineField& field = Deploy(from);
    RunSeconds(StratagemMine::THROW_DURATION + 0.05);
    return field.Mines();
  }
  // Asks about the whole hierarchy, so a light counts as hidden when its parent "Armed" is
  // switched off.
  static bool Shown(const StratagemMine& mine, const char* path) {
    return mine.GetTransform().Find(path)->GetGameObject().ActiveInHierarchy();
  }
  static const engine::Material* LookOf(const StratagemMine& mine) {
    return mine.GetTransform().Find("Cap")->GetGameObject().GetComponent<engine::Renderer>()->SharedMaterial();
  }

  // Member initializers run before the constructor's body, so both materials already exist when
  // the mine is wired up there.
  std::shared_ptr<engine::Material> red = Look("Red");
  std::shared_ptr<engine::Material> dark = Look("Dark");
};

TEST_F(MineFieldTest, FourMinesFlyOutAlongTheAxesAndArmOnLanding) {
  const SkillMineField& field = Deploy({10, 0, 10});
  ASSERT_EQ(cooldownsStarted.size(), 1u);
  EXPECT_EQ(cooldownsStarted[0].second, 18);
  const std::vector<engine::Ref<StratagemMine>> mines = field.Mines();
  ASSERT_EQ(mines.size(), 4u);
  RunSeconds(0.2);
  for (const auto& mine : mines) {
    EXPECT_FALSE(mine->IsArmed()) << "harmless in flight";
    EXPECT_FALSE(Shown(*mine, "Armed"));
    EXPECT_GT(mine->GetTransform().Position().y, 1.5f) << "falling from above";
  }
  RunSeconds(0.25);
  // Two metres from the soldier at (10, 0, 10), in the order north, east, south, west. Other tests
  // rely on mine 0 being the northern one.
  const std::vector<glm::vec3> landed = {{10, 0, 12}, {12, 0, 10}, {10, 0, 8}, {8, 0, 10}};
  for (size_t i = 0; i < mines.size(); ++i) {
    const glm::vec3 at = mines[i]->GetTransform().Position();
    EXPECT_NEAR(glm::distance(at, landed[i]), 0, 1e-4f) << "mine " << i;
    EXPECT_TRUE(mines[i]->IsArmed()) << "mine " << i;
    EXPECT_TRUE(Shown(*mines[i], "Armed/BlinkingLight")) << "mine " << i;
  }
}

TEST_F(MineFieldTest, EveryDeploymentAddsFourMines) {
  std::vector<engine::Ref<StratagemMine>> all;
  for (int i = 0; i < 3; ++i) {
    // Rows 6 m apart with mines 2 m out: the closest neighbours lie at x = 2 and x = 4 and do not
    // share a spot.
    for (const auto& mine : LayMines({static_cast<float>(i) * 6.0f, 0, 0})) all.push_back(mine);
  }
  ASSERT_EQ(all.size(), 12u);
  for (const auto& mine : all) EXPECT_TRUE(mine && mine->IsArmed());
}

TEST_F(MineFieldTest, ACreatureLandedOnSetsTheMineOffAMomentLaterEvenIfItSteppedAway) {
  game::Enemy& waiting = SpawnCreature({0, 0, 2});  // where the first mine lands
  // 1.8 m from the mine, out of reach at the base radius. The last test hits a creature at this
  // same distance after the radius has doubled.
  game::Enemy& bystander = SpawnCreature({-1.8f, 0, 2});  // beside the first mine's blast
  const std::vector<engine::Ref<StratagemMine>> mines = LayMines();
  Place(waiting, {0.8f, 0, 2});  // steps away, still within the blast
  // The two waits add up to the fuse plus 0.1 s, so the blast has to fall between the two checks.
  RunSeconds(StratagemMine::FUSE_DELAY - 0.2);
  EXPECT_EQ(waiting.CurrHealth(), STURDY) << "the fuse is still burning";
  EXPECT_TRUE(mines[0]);
  RunSeconds(0.3);
  EXPECT_EQ(waiting.CurrHealth(), STURDY - MINE_DAMAGE);
  EXPECT_FALSE(mines[0]) << "used up";
  EXPECT_EQ(bystander.CurrHealth(), STURDY);
  // The blast sets off none of the other mines.
  for (size_t i = 1; i < mines.size(); ++i) EXPECT_TRUE(mines[i] && mines[i]->IsArmed()) << "mine " << i;
}

TEST_F(MineFieldTest, OnlyALivingCreatureSetsAMineOff) {
  const std::vector<engine::Ref<StratagemMine>> mines = LayMines();
  // Lies 6 m beyond the southern mine, so its own collider touches nothing; with 1 health, the 5
  // damage below kills it.
  game::Enemy& corpse = SpawnCreature({0, 0, -8}, 1);
  corpse.TakeDamage(5, game::CharacterType::Player, std::nullopt, false);
  // The soldier needs a collider of his own to be passed to the trigger.
  GiveSoldierABody();
  for (engine::Component* toucher : std::initializer_list<engine::Component*>{&corpse, soldier}) {
    // Handing over the colliders directly tests the mine's choice of whom to react to, without any
    // movement.
    mines[0]->OnTriggerEnter(*toucher->GetGameObject().GetComponent<engine::Collider>());
  }
  RunSeconds(1);
  ASSERT_TRUE(mines[0]);
  EXPECT_TRUE(mines[0]->IsArmed());
}

TEST_F(MineFieldTest, OneSpecialMakesMinesRearmWhileTwoLeaveNewOnesUsedUp) {
  struct Case {
    int level;
    bool rearms;
  };
  int level = 1;
  // Level 2 only widens the blast, so levels 1, 3 and 4 stand for no Special, one and two. The
  // level is kept between cases because upgrades cannot be taken back.
  for (const Case& c : {Case{1, false}, Case{3, true}, Case{4, false}}) {
    for (; level < c.level; ++level) Take(StratagemType::Mine);
    // Fields at x = 20, 60 and 80 keep mines and creatures of one case away from the next.
    const std::vector<engine::Ref<StratagemMine>> mines = LayMines({static_cast<float>(c.level) * 20.0f, 0, 0});
    game::Enemy& creature = SpawnCreature(mines[0]->GetTransform().Position());
    RunSeconds(StratagemMine::FUSE_DELAY + 0.1);
    EXPECT_EQ(creature.CurrHealth(), STURDY - MINE_DAMAGE) << "level " << c.level;
    ASSERT_EQ(static_cast<bool>(mines[0]), c.rearms) << "level " << c.level;
    if (c.rearms) {
      const StratagemMine& mine = *mines[0];
      // Moved off so that the mine does not meet it again the moment it re-arms.
      Place(creature, mine.GetTransform().Position() + glm::vec3(0, 0, 6));
      EXPECT_FALSE(mine.IsArmed());
      EXPECT_FALSE(Shown(mine, "Armed/BlinkingLight"));
      EXPECT_FALSE(Shown(mine, "Armed/GroundLight"));
      EXPECT_EQ(LookOf(mine), dark.get());
      // About 0.1 s has passed since the blast, so this stops roughly 0.3 s before re-arming, and
      // the 0.5 s below go past it.
      RunSeconds(StratagemMine::REARM_DELAY - 0.4);
      EXPECT_FALSE(mine.IsArmed()) << "still spent";
      RunSeconds(0.5);
      EXPECT_TRUE(mine.IsArmed());
      EXPECT_TRUE(Shown(mine, "Armed/BlinkingLight"));
      EXPECT_TRUE(Shown(mine, "Armed/GroundLight"));
      EXPECT_EQ(LookOf(mine), red.get());
      // Stepping back on it must start a second full cycle, fuse and blast included.
      Place(creature, mine.GetTransform().Position());
      RunSeconds(StratagemMine::FUSE_DELAY + 0.1);
      EXPECT_EQ(creature.CurrHealth(), STURDY - 2 * MINE_DAMAGE) << "live again";
    }
  }
}

// Mines on the ground follow the radius, here from 0.5 to 1, and the first Special. The second
// Special does not take re-arming away from them, although mines thrown after it are used up, as
// the test above shows at level 4.
TEST_F(MineFieldTest, UpgradesReachTheMinesLyingFromTheLastThrow) {
  const std::vector<engine::Ref<StratagemMine>> mines = LayMines();
  for (const auto& mine : mines) EXPECT_FLOAT_EQ(mine->ExplosionRadius(), BASE_RADIUS);
  Take(StratagemType::Mine);  // twice the blast
  Take(StratagemType::Mine);  // re-arming
  for (const auto& mine : mines) {
    EXPECT_FLOAT_EQ(mine->ExplosionRadius(), 2 * BASE_RADIUS);
    EXPECT_TRUE(mine->IsRearming());
  }
  Take(StratagemType::Mine);  // a second Special: mines marked at one keep re-arming
  EXPECT_TRUE(mines[0]->IsRearming());

  // The wider blast reaches a creature that the first size would have missed.
  game::Enemy& outer = SpawnCreature({0, 0, 2 + 1.8f});
  // Stands on mine 0 to set it off; the outer creature is 1.8 m away and gets hurt by the blast
  // alone.
  game::Enemy& trigger = SpawnCreature({0, 0, 2});
  RunSeconds(StratagemMine::FUSE_DELAY + 0.1);
  EXPECT_EQ(trigger.CurrHealth(), STURDY - MINE_DAMAGE);
  EXPECT_EQ(outer.CurrHealth(), STURDY - MINE_DAMAGE);
}

}  // namespace
