#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Reflect.h"
#include "game/defence/ArrowDangerScale.h"
#include "game/enemies/EnemyType.h"

namespace game {

// How many creatures of one kind a spawn point makes.
struct EnemySpawnGroup {
  EnemyType enemyType = EnemyType::Enemy_01_Scorpion;
  int32_t numberOfEnemies = 0;

  void Reflect(engine::Reflector& r) {
    r.Field("enemyType", enemyType);
    r.Field("numberOfEnemies", numberOfEnemies);
  }
};

// What one spawn point of a wave makes, and when: the fields of a Wave, as
// the wave tables write them.
struct WaveSpawnSettings {
  float _spawnDelay = 0;  // seconds from the wave's start
  std::vector<EnemySpawnGroup> _enemyGroup;
  float _spreadFactor = 0;  // half-width of the square scatter, metres
  ArrowDangerScale _arrowDangerScale = ArrowDangerScale::None;

  int32_t TotalEnemies() const {
    int32_t total = 0;
    for (const EnemySpawnGroup& group : _enemyGroup) total += group.numberOfEnemies > 0 ? group.numberOfEnemies : 0;
    return total;
  }

  void Reflect(engine::Reflector& r) {
    r.Field("_spawnDelay", _spawnDelay);
    r.Field("_enemyGroup", _enemyGroup);
    r.Field("_spreadFactor", _spreadFactor);
    r.Field("_arrowDangerScale", _arrowDangerScale);
  }
};

}  // namespace game
