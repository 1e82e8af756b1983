/*
 * Walks a soldier through one fixture mission and checks where sim::MissionPlay sends him next.
 * The fixture loads the scene and adds a tagged player; the test then alternates Goal, which asks
 * for the next target, with Enter, which fires a trigger by hand. The soldier is never moved
 * between steps, so the goals must advance on the trigger calls and not on his position.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "app/RegisterTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/SphereCollider.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/missions/TriggerController.h"
#include "game/player/Player.h"
#include "sim/MissionPlay.h"

namespace {

// A level whose mission is a satellite with terminals at (-10, 0), (10, 0)
// and (0, 10), and an exit at (0, -20) with its landing volume at (0, -16).
class MissionPlayTest : public ::testing::Test {
 protected:
  MissionPlayTest() {
    app::RegisterAllTypes();
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    engine::ResourceStore::Current().Load(std::filesystem::path(__FILE__).parent_path() / "fixtures" / "missionplay");
    engine::SceneManager::LoadScene("GameScene");
    world.RunFrames(2);
    soldier = &world.CreateObject("Soldier").AddComponent<game::Player>();
    soldier->GetGameObject().SetTag("Player");
    world.Frame();
  }
  ~MissionPlayTest() override {
    // Settings are shared by the whole process, so a new in-memory store keeps the tutorial flag
    // from reaching the next test.
    engine::SettingsStore::OpenInMemory();
    engine::Layers::Reset();
  }

  glm::vec2 Goal() const {
    const std::optional<sim::MissionPlay::Goal> goal = play.NextGoal(*soldier);
    EXPECT_TRUE(goal.has_value());
    // A missing goal is reported without ending the test, and (999, 999) matches no step, so the
    // comparison fails as well.
    return goal ? goal->at : glm::vec2(999);
  }
  // The soldier walks into the volume at `path` under the mission.
  void Enter(const char* path) {
    const game::MissionController& mission = *game::LevelManager::Instance()->CurrentLevel()->CurrentMission();
    engine::Collider& body = *soldier->GetGameObject().GetComponent<engine::Collider>();
    mission.GetTransform().Find(path)->GetGameObject().GetComponent<game::TriggerController>()->OnTriggerEnter(body);
  }

  engine::World world;
  game::Player* soldier = nullptr;
  sim::MissionPlay play;
};

TEST_F(MissionPlayTest, TerminalsInOrderThenTheLandingPadThenAboard) {
  // Enter dereferences the soldier's Collider, so he needs one before the first step.
  soldier->GetGameObject().AddComponent<engine::SphereCollider>();
  struct Step {
    const char* enter;  // what he walks into once there
    glm::vec2 goal;
  };
  for (const Step step : {Step{"Satellite/Left", {-10, 0}}, Step{"Satellite/Right", {10, 0}},
                          Step{"Satellite/Main", {0, 10}}, Step{"Exit/Landing", {0, -16}}, Step{"Exit/Boarding", {0, -20}}}) {
    SCOPED_TRACE(step.enter);
    // Asked before entering: (10, 0) is expected only once Satellite/Left has been entered.
    EXPECT_EQ(Goal(), step.goal);
    Enter(step.enter);
  }
  EXPECT_FALSE(play.NextGoal(*soldier).has_value()) << "aboard, nothing is left to do";
}

}  // namespace
