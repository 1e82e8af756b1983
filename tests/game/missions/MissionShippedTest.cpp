#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/enemies/Cave.h"
#include "game/flow/GameManager.h"
#include "game/flow/MetaManager.h"
#include "game/missions/ExitController.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/player/Player.h"
#include "support/ShippedTypes.h"
#include "support/TempFolder.h"

namespace {

using game::PlayerPrefsManager;
using engine::SettingsStore;

// The shipped battle of level 1's second mission on the ochre flats (a large
// nest and a side nest), saving to a file.
class MissionShippedTest : public ::testing::Test {
 protected:
  MissionShippedTest() {
    RegisterShippedTypes();
    SettingsStore::Open(folder.Path());
    PlayerPrefsManager::SetIsTutorial(1);
    PlayerPrefsManager::SetCurrentLevel(1);
    PlayerPrefsManager::SetCurrentMission(1);
    PlayerPrefsManager::SetCurrentMoney(100);
    engine::ResourceStore::Current().Load(OUTPOST_DATA_DIR);
    world.CreateObject("Meta").AddComponent<game::MetaManager>();
    engine::SceneManager::LoadSceneNow("GameScene");
    world.RunFrames(2);
  }
  ~MissionShippedTest() override {
    engine::Time::SetTimeScale(1);
    SettingsStore::OpenInMemory();
    engine::Layers::Reset();
  }

  game::MissionController& Mission() const {
    return *game::LevelManager::Instance()->CurrentLevel()->CurrentMission();
  }
  game::Player& Soldier() const { return *game::GameManager::Instance()->Player(); }
  std::string HudMessage() const {
    const engine::GameObject* text = world.Find("HUD/Message/Container/Text");
    return text ? text->GetComponent<engine::Text>()->GetText() : "";
  }
  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }

  TempFolder folder;
  engine::World world;
};

TEST_F(MissionShippedTest, TheFlatsPlayTheirHiveHunt) {
  EXPECT_EQ(game::LevelManager::Instance()->CurrentLevelName(), "LevelOchreFlats");
  game::MissionController& mission = Mission();
  ASSERT_NE(mission.MainObjective(), nullptr);
  EXPECT_NE(mission.MainObjective()->GetComponent<game::Cave>(), nullptr) << "the main objective is a nest";
  EXPECT_EQ(mission.GetSecondaryObjectiveCompletedVersusAvailable(game::ObjectiveType::Cave), glm::vec2(0, 1));
  ASSERT_NE(mission.ExitObjective(), nullptr);
  EXPECT_FALSE(mission.ExitObjective()->IsActive());
}

// The soldier stands 2 s in the side nest's throw area: the grenade goes,
// the objective is done 1 s later and the HUD says so 2.2 s after that.
TEST_F(MissionShippedTest, StandingInTheThrowAreaDestroysTheNest) {
  game::ObjectiveController& side = *Mission().SecondaryObjectives()[0];
  const engine::Transform* area = side.GetTransform().Find("AreaGranade");
  ASSERT_NE(area, nullptr);
  Soldier().GetTransform().SetPosition(area->Position());
  RunSeconds(2.2);
  EXPECT_TRUE(side.IsActive());
  RunSeconds(1.0);
  EXPECT_FALSE(side.IsActive()) << "1 s after the throw";
  RunSeconds(2.3);
  // The hive and its side nest: one of two is down.
  EXPECT_EQ(HudMessage(), "NESTS DESTROYED 1/2");
  EXPECT_EQ(side.GetComponent<game::Cave>()->State(), game::CaveState::Destroyed);
}

// Leaving by the exit saves the battle's money once, with the next mission,
// in one write; the next battle shows what the mission gave.
TEST_F(MissionShippedTest, ExitSavesTheMoneyOnceWithTheNextMission) {
  game::GameManager* first = game::GameManager::Instance();
  first->AddKilledEnemy(37);
  Mission().MainObjective()->CompleteObjective();
  auto& exit = *Mission().ExitObjective()->GetComponent<game::ExitController>();
  exit.TriggerSpaceshipLanding();
  exit.TriggerPlayerBoarding();
  EXPECT_TRUE(Soldier().IsInRagdollMode());
  exit.TriggerPlayerBoarding();
  RunSeconds(2.4);
  EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMoney"), 100) << "not before the exit";
  RunSeconds(0.2);
  EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMoney"), 137);
  EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMission"), 2);
  EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 1) << "the second mission of two is not the level's last exit";
  world.Frame();
  game::GameManager* next = game::GameManager::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first) << "the battle was reloaded";
  EXPECT_EQ(HudMessage(), "MISSION DONE  +37 MONEY  OBJECTIVES 1/2");
  const game::LastMissionResult& last = game::LevelManager::LastResult();
  ASSERT_TRUE(last.result.has_value());
  EXPECT_EQ(last.result->map, "LevelOchreFlats");
  EXPECT_EQ(last.exits, 1u);

  // Losing the next battle at once adds nothing more of the first.
  Soldier().TakeDamage(100000, game::CharacterType::Enemy, std::nullopt, false);
  RunSeconds(6);
  EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMoney"), 137);
}

// Lost while the spaceship waits: the defeat stands and the mission stays.
TEST_F(MissionShippedTest, BattleLostBeforeTheReloadKeepsTheDefeat) {
  game::GameManager::Instance()->AddKilledEnemy(20);
  Mission().MainObjective()->CompleteObjective();
  auto& exit = *Mission().ExitObjective()->GetComponent<game::ExitController>();
  exit.TriggerPlayerBoarding();
  game::GameManager::Instance()->GameOver();
  RunSeconds(3);
  EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMoney"), 120) << "saved once, by the defeat";
  EXPECT_EQ(PlayerPrefsManager::CurrentMission(), 1);
  EXPECT_EQ(game::LevelManager::LastResult().exits, 0u);
}

}  // namespace
