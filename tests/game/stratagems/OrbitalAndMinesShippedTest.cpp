#include <gtest/gtest.h>

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/SettingsStore.h"
#include "game/enemies/Enemy.h"
#include "game/flow/MetaManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "game/player/BattleLink.h"
#include "game/player/Player.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/StratagemManager.h"
#include "game/stratagems/StratagemMine.h"
#include "support/ShippedTypes.h"

namespace {

using game::StratagemType;

// The shipped battle, past its tutorial, with the shipped strike, mines and
// scorpions: the numbers and the wiring as a player meets them.
class OrbitalAndMinesShippedTest : public ::testing::Test {
 protected:
  OrbitalAndMinesShippedTest() {
    RegisterShippedTypes();
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    game::PlayerPrefsManager::SetCurrentLevel(1);
    engine::ResourceStore& store = engine::ResourceStore::Current();
    store.Load(OUTPOST_DATA_DIR);
    world.CreateObject("Meta").AddComponent<game::MetaManager>();  // the main menu was passed through
    store.BuildScene("GameScene");
    world.RunFrames(2);
    manager = game::StratagemManager::Instance();
    soldier = game::BattleLink::CurrentSoldier();
    scorpion = store.Template("Scorpion");
  }
  ~OrbitalAndMinesShippedTest() override {
    engine::SettingsStore::OpenInMemory();
    engine::Layers::Reset();
  }

  // A scorpion held where it is put (it still turns and bites).
  game::Enemy& Scorpion(const glm::vec3& at) {
    engine::GameObject& made = engine::Instantiate(*scorpion, at, glm::quat(1, 0, 0, 0));
    made.GetComponent<engine::Rigidbody>()->SetConstraints(
        {.freezePositionX = true, .freezePositionZ = true, .freezeRotation = true});
    return *made.GetComponent<game::Enemy>();
  }
  // Takes the stratagem and stands through its deployment; false when it
  // did not start.
  bool Deploy(StratagemType type) {
    manager->UpgradeOrTakeStratagem(type);
    manager->OnSkillClicked(type, [this](float cooldown) { cooldowns.push_back(cooldown); });
    const game::Skill* deploying = manager->SkillTypeDeploying();
    if (!deploying) return false;
    RunSeconds(deploying->CurrDeploymentTime() + 0.05);
    return true;
  }
  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }
  size_t MinesLying() const {
    size_t count = 0;
    for (const engine::GameObject* root : world.RootObjects()) {
      if (root->GetComponent<game::StratagemMine>()) ++count;
    }
    return count;
  }

  engine::World world;
  game::StratagemManager* manager = nullptr;
  game::Player* soldier = nullptr;
  engine::GameObject* scorpion = nullptr;
  std::vector<float> cooldowns;
};

TEST_F(OrbitalAndMinesShippedTest, AStrikeClearsAScorpionPackAndSparesOneFarOff) {
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(soldier, nullptr);
  const glm::vec3 pack = soldier->GetTransform().Position() + glm::vec3(6, 0, 0);
  std::vector<game::Enemy*> members;
  for (const glm::vec3& offset : {glm::vec3(-1.2f, 0, 0), glm::vec3(0), glm::vec3(1.5f, 0, 0),
                                  glm::vec3(0, 0, 1.5f), glm::vec3(0, 0, -1.5f)}) {
    members.push_back(&Scorpion(pack + offset));
  }
  game::Enemy& straggler = Scorpion(pack + glm::vec3(6, 0, 0));
  world.RunFrames(1);
  ASSERT_TRUE(Deploy(StratagemType::OrbitalStrike));
  RunSeconds(0.2);
  for (const game::Enemy* member : members) EXPECT_FALSE(member->IsAlive());
  EXPECT_TRUE(straggler.IsAlive());
  ASSERT_EQ(cooldowns.size(), 1u);
  EXPECT_NEAR(cooldowns[0], 25, 5) << "a cooldown near the battle's rhythm";
}

TEST_F(OrbitalAndMinesShippedTest, AMineKillsTheScorpionThatStepsOnIt) {
  ASSERT_TRUE(Deploy(StratagemType::Mine));
  RunSeconds(0.5);  // the mines land and arm
  ASSERT_EQ(MinesLying(), 4u);
  const glm::vec3 feet = soldier->GetTransform().Position();
  game::Enemy& victim = Scorpion(feet + glm::vec3(2, 0, 0));
  game::Enemy& bystander = Scorpion(feet + glm::vec3(2, 0, -4));
  RunSeconds(0.6);
  EXPECT_FALSE(victim.IsAlive());
  EXPECT_EQ(MinesLying(), 3u) << "the mine under it went off";
  EXPECT_TRUE(bystander.IsAlive());
}

}  // namespace
