#include "sim/StressSpawner.h"

#include <cmath>
#include <numbers>
#include <random>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/data/ResourceStore.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyListSO.h"

namespace sim {

void SpawnStressEnemies(size_t count, uint64_t seed) {
  const engine::ResourceStore& store = engine::ResourceStore::Current();
  const game::EnemyListSO* list = nullptr;
  for (const std::string& name : store.AssetNames()) {
    if (const auto found = store.Asset<game::EnemyListSO>(name)) list = found.get();
  }
  if (!list || list->List().empty()) throw std::runtime_error("--stress: the data has no enemy list to spawn from");
  // Apart from the game's own random numbers, so a stress run plays the same battle.
  std::mt19937_64 random(seed);
  std::uniform_real_distribution<float> angle(0, 2 * std::numbers::pi_v<float>);
  std::uniform_real_distribution<float> radius(10, 30);
  for (size_t i = 0; i < count; ++i) {
    const game::Enemy* prototype = list->List()[i % list->List().size()].Get();
    if (!prototype) continue;
    const float a = angle(random);
    const float r = radius(random);
    engine::Instantiate(*prototype, glm::vec3(r * std::cos(a), 0, r * std::sin(a)), glm::quat(1, 0, 0, 0));
  }
}

}  // namespace sim
