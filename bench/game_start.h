#pragma once

// The shipped game started as the app starts it, for benches that measure a
// real battle: the player's files in a scratch folder, the designer data of
// the source tree, the first scene built.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/RegisterTypes.h"
#include "engine/core/Random.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/Analytics.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "game/flow/SceneNames.h"
#include "sim/Autopilot.h"

namespace bench {

// A fresh folder under the system's temporary one.
inline std::filesystem::path ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "outpost-bench-XXXXXX").string();
  return ::mkdtemp(pattern.data());
}

// With a World alive: a player past the guided battle, seed 1.
inline void StartGame(const std::filesystem::path& save) {
  engine::SettingsStore::Open(save);
  engine::Analytics::Open(save);
  engine::SettingsStore::SetInt("IsTutorial", 1);
  app::RegisterAllTypes();
  engine::ResourceStore::Current().Load(OUTPOST_DATA_DIR);
  engine::Random::InitState(1);
  engine::SceneManager::LoadSceneNow(engine::ResourceStore::Current().SceneNames().front());
}

// The autopilot plays into the battle and then `frames` frames of it.
inline void PlayIntoBattle(engine::World& world, sim::Autopilot& autopilot, int frames) {
  while (engine::SceneManager::ActiveSceneName() != game::SceneNames::GAME) {
    autopilot.BeforeFrame();
    world.Frame();
  }
  for (int frame = 0; frame < frames; ++frame) {
    autopilot.BeforeFrame();
    world.Frame();
  }
}

}  // namespace bench
