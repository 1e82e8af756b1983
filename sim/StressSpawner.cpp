/*
 * Fills the first battle with extra creatures and keeps the soldier and the base alive under them.
 * The scene listener and BeforeFrame share three flags: a game scene built, the battle started,
 * the battle left. BeforeFrame must run each frame; it waits for the start, then restores health
 * and spawns a batch until the count is reached. Once the battle is left, nothing more happens.
 */
#include "sim/StressSpawner.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyListSO.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/player/Player.h"

namespace sim {
namespace {

const game::EnemyListSO& EnemyList() {
  const engine::ResourceStore& store = engine::ResourceStore::Current();
  const game::EnemyListSO* list = nullptr;
  // The search does not stop at a match: with several enemy lists, the last one named by the store
  // is used.
  for (const std::string& name : store.AssetNames()) {
    if (const auto found = store.Asset<game::EnemyListSO>(name)) list = found.get();
  }
  if (!list || list->List().empty()) throw std::runtime_error("--stress: the data has no enemy list to spawn from");
  return *list;
}

// The soldier and the base of the battle still running, back at full health.
void HoldUp() {
  const game::GameManager* battle = game::GameManager::Instance();
  // Health is topped up only while he lives; a soldier who has died is not brought back, nor is a
  // destroyed base below.
  if (game::Player* soldier = battle ? battle->Player() : nullptr;
      soldier && !soldier->HasDied() && soldier->CurrHealth() < soldier->DefaultHealth()) {
    soldier->RestoreHealth();
    soldier->UpdateHealthBar();
  }
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  if (game::Tower* base = director ? director->Tower() : nullptr;
      base && !base->IsDestroyed() && base->CurrHealth() < base->DefaultHealth()) {
    base->UpdateHealth(base->DefaultHealth());
    base->UpdateBar();
  }
}

}  // namespace

StressSpawner::StressSpawner(engine::World& world, size_t count, uint64_t seed)
    : world_(world), count_(count), random_(seed) {
  // The listener captures this, so the destructor must remove it before the object goes.
  sceneListener_ = engine::SceneManager::SceneLoaded().AddListener([this](const std::string& scene) {
    // Whatever scene follows the first battle ends the stress.
    if (battleStarted_) {
      battleLeft_ = true;
    } else if (scene == game::SceneNames::GAME) {
      battleSceneBuilt_ = true;
    }
  });
}

StressSpawner::~StressSpawner() { engine::SceneManager::SceneLoaded().RemoveListener(sceneListener_); }

void StressSpawner::BeforeFrame() {
  if (count_ == 0 || battleLeft_) return;
  if (!battleStarted_) {
    // A battle opened without the main menu goes straight back to the consent scene.
    if (!battleSceneBuilt_ || !game::GameManager::Instance() || world_.IsSceneChangePending()) return;
    battleStarted_ = true;
  }
  HoldUp();
  if (spawned_ < count_) SpawnNext();
}

void StressSpawner::SpawnNext() {
  const game::EnemyListSO& list = EnemyList();
  std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
  std::uniform_real_distribution<float> radius(10, 30);
  // The last batch is cut to the count: with 60 wanted, spawned_ goes 25, 50, 60.
  const size_t last = std::min(count_, spawned_ + kPerFrame);
  for (; spawned_ < last; ++spawned_) {
    // Goes round the list in turn: with 4 kinds, number 5 is the entry at index 1. An empty entry
    // uses up its number without a creature.
    const game::Enemy* prototype = list.List()[spawned_ % list.List().size()].Get();
    if (!prototype) continue;
    // Angle before radius, in separate statements: swapping the draws would change the places a
    // given seed produces.
    const float a = angle(random_);
    const float r = radius(random_);
    engine::Instantiate(*prototype, glm::vec3(r * std::cos(a), 0, r * std::sin(a)), glm::quat(1, 0, 0, 0));
  }
}

}  // namespace sim
