#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/MetaManager.h"
#include "game/player/BattleLink.h"
#include "game/progression/LevelUpManager.h"
#include "game/player/Player.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/StratagemManager.h"
#include "support/ShippedTypes.h"

// The shipped battle of level 1, past its tutorial, two frames in, with the
// shipped stratagems and scorpions: the numbers and the wiring as a player
// meets them.
class ShippedBattleFixture : public ::testing::Test {
 protected:
  ShippedBattleFixture() {
    RegisterShippedTypes();
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    game::PlayerPrefsManager::SetCurrentLevel(1);
    store.Load(OUTPOST_DATA_DIR);
    world.CreateObject("Meta").AddComponent<game::MetaManager>();  // the main menu was passed through
    engine::SceneManager::LoadSceneNow("GameScene");
    world.RunFrames(2);
    manager = game::StratagemManager::Instance();
    soldier = game::BattleLink::CurrentSoldier();
    scorpion = store.Template("Scorpion");
  }
  ~ShippedBattleFixture() override {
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
  bool Deploy(game::StratagemType type) {
    manager->UpgradeOrTakeStratagem(type);
    manager->OnSkillClicked(type, [this](float cooldown) { cooldowns.push_back(cooldown); });
    const game::Skill* deploying = manager->SkillTypeDeploying();
    if (!deploying) return false;
    RunSeconds(deploying->CurrDeploymentTime() + 0.05);
    return true;
  }
  void RunSeconds(double seconds) { world.RunFrames(static_cast<uint64_t>(seconds * 60 + 0.5)); }
  // Down in one frame, up in the next, as a finger on a keyboard gives it.
  void PressKey(engine::Key key) {
    for (auto type : {engine::InputEventType::KeyDown, engine::InputEventType::KeyUp}) {
      world.PushInput({type, 0, {}, key});
      world.RunFrames(1);
    }
  }
  // Just enough XP for the next battle level, and the frame that deals its cards.
  void GainALevel() {
    game::LevelUpManager& levels = *game::LevelUpManager::Instance();
    const float needed = static_cast<float>(levels.GetNeededLevelXp(levels.CurrentLevel()));
    levels.AddXp(static_cast<int32_t>(std::ceil((1 - levels.GetNextLevelXpRatio()) * needed)));
    world.RunFrames(1);
  }

  engine::World world;
  engine::ResourceStore& store = engine::ResourceStore::Current();
  game::StratagemManager* manager = nullptr;
  game::Player* soldier = nullptr;
  engine::GameObject* scorpion = nullptr;
  std::vector<float> cooldowns;
};
