#pragma once

#include "engine/core/Engine.h"
#include "game/defence/WaveSpawnSettings.h"

namespace game {

class Enemy;
class EnemyListSO;

// One spawn point of a wave. When its wave group is first activated it
// waits its delay, then makes its creatures one per frame, group after
// group, scattered in a square around itself. Its first creature can carry
// the arrow that points the player at the attack. It runs once.
class Wave final : public engine::Component {
  ENGINE_COMPONENT(Wave)

 public:
  float SpawnDelay() const { return _settings._spawnDelay; }
  const WaveSpawnSettings& Settings() const { return _settings; }
  void Setup(const WaveSpawnSettings& settings) { _settings = settings; }
  // Every creature has been made (and has started).
  bool IsSpawnFinished() const { return _spawnFinished; }
  // Creatures this spawn point has still to make.
  int32_t CreaturesToCome() const { return _spawnFinished ? 0 : _settings.TotalEnemies() - _spawned; }

  engine::Routine SpawnCoroutine();

  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void SpawnOne(const Enemy& prototype, bool& arrowMade);

  WaveSpawnSettings _settings;
  engine::Asset<EnemyListSO> _enemyListSO;
  bool _spawnFinished = false;
  int32_t _spawned = 0;
};

}  // namespace game
