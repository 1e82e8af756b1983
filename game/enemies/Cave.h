#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "game/enemies/CaveState.h"
#include "game/player/MapTriggers.h"

namespace engine {
class Animator;
}

namespace game {

class Enemy;
class EnemyGroup;

// A nest: it spawns creatures at its mouth, slower as its group fills, until
// the soldier's grenade from its throw area destroys it. Its objective is
// done 1 s after the throw; at the collapse it releases a last burst.
class Cave final : public engine::Component, public GrenadeTarget {
  ENGINE_COMPONENT(Cave)

 public:
  static constexpr const char* ANIM_COLLAPSE = "collapse";
  static constexpr float OBJECTIVE_DELAY = 1;
  static constexpr float SPAWN_OFFSET = 0.2f;

  engine::Transform* GranadeThrowTarget() const override { return _granadeThrowTarget.Get(); }
  CaveState State() const { return _caveState; }
  // The volume the soldier throws from; hidden once the nest has collapsed.
  const engine::GameObject* GrenadeThrowArea() const { return _grenadeThrowArea.Get(); }
  const EnemyGroup* SpawnedEnemyGroup() const { return _spawnedEnemyGroup.get(); }
  // Seconds to the next spawn step when `alive` of its creatures live.
  float SpawnInterval(int32_t alive) const;

  // The objective 1 s from now, the collapse `timeToDestroy` s from now.
  void DestroyCave(float timeToDestroy) override;
  void SpawnEnemy();
  void SpawnEnemiesOnDestroy();

  void Start() override;
  void OnLoaded() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine SpawnEnemies();
  void Collapse();

  float _spawnIntervalMin = 1;
  float _spawnIntervalMax = 4;
  int32_t _maxSpawnedEnemies = 1;
  int32_t _spawnSizeMin = 1;
  int32_t _spawnSizeMax = 1;
  int32_t _spawnSizeOnDestroy = 5;
  engine::Ref<engine::Animator> _animator;
  engine::Template<Enemy> _enemyToSpawn;
  engine::Ref<engine::GameObject> _litCave;
  engine::Ref<engine::Transform> _spawnTransform;
  engine::Ref<engine::Transform> _granadeThrowTarget;
  engine::Ref<engine::GameObject> _grenadeThrowArea;
  CaveState _caveState = CaveState::Active;
  std::shared_ptr<EnemyGroup> _spawnedEnemyGroup;
  float _minMaxSpawnIntervalDiff = 0;
};

}  // namespace game
