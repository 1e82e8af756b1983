#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "support/ShippedTypes.h"

// A battle scene of four level templates (LevelA to LevelD), each of three
// missions with a main objective, two nests and a sample as side objectives,
// and an exit; and a satellite template. Each mission message is recorded
// with the game time it came at.
class LevelFixture : public ::testing::Test {
 protected:
  static inline const std::filesystem::path kData =
      std::filesystem::path(__FILE__).parent_path() / "fixtures" / "levels";

  LevelFixture() {
    RegisterShippedTypes();
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    store.Load(kData);
  }
  ~LevelFixture() override {
    engine::SettingsStore::OpenInMemory();
    engine::Layers::Reset();
  }

  // Builds the battle scene for this saved level and mission and runs its
  // first frame.
  // Past the guided first battle unless `firstBattle`.
  void StartBattle(int32_t level, int32_t mission, bool firstBattle = false) {
    game::PlayerPrefsManager::SetIsTutorial(firstBattle ? 0 : 1);
    game::PlayerPrefsManager::SetCurrentLevel(level);
    game::PlayerPrefsManager::SetCurrentMission(mission);
    // As the game loads it: at the end of a frame, after the old scene has gone.
    engine::SceneManager::LoadScene("GameScene");
    world.Frame();
    messages.clear();
    game::MissionController::OnMissionMessage().AddListener([this](game::MissionMessage message, float duration) {
      messages.push_back({message, engine::Time::GameTime(), duration});
    });
    world.Frame();
  }
  game::LevelManager& Levels() const { return *game::LevelManager::Instance(); }
  game::MissionController& Mission() const { return *Levels().CurrentLevel()->CurrentMission(); }
  // The objective of the current mission at `name` (Main, NestA, NestB, Sample, Exit).
  game::ObjectiveController& Objective(const char* name) const {
    return *Mission().GetGameObject().GetTransform().Find(name)->GetGameObject().GetComponent<game::ObjectiveController>();
  }
  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }

  struct Shown {
    game::MissionMessage message;
    double at;
    float duration;
  };

  engine::World world;
  engine::ResourceStore& store = engine::ResourceStore::Current();
  std::vector<Shown> messages;
};
