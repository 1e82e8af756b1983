#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/defence/WaveSpawnSettings.h"

namespace game {

class Wave;
class WaveTable;

// The wave table of one level, made real: at wake-up it builds one inactive
// group object per wave with its spawn points (Wave) beneath it, in order of
// delay, so activating a group starts that wave.
class LevelWaveController final : public engine::Component {
  ENGINE_COMPONENT(LevelWaveController)

 public:
  int32_t NumberOfWaves() const;
  int32_t GetWaveDuration(int32_t waveIndex) const;
  // Seconds left on the wave's clock when its last spawn point starts.
  float GetLastSpawnTimeLeftInCurrentWave(int32_t waveIndex) const;
  void ActivateWave(int32_t waveIndex);
  // Every spawn point of the wave has made all its creatures.
  bool HasWaveFinishedSpawning(int32_t waveIndex) const;
  // What the wave's spawn points make, one entry per kind in the order the
  // kinds first come.
  void WaveCreatures(int32_t waveIndex, std::vector<EnemySpawnGroup>& kinds) const;
  // Creatures the wave's spawn points have still to make.
  int32_t CreaturesToCome(int32_t waveIndex) const;
  engine::GameObject* WaveGroupObject(int32_t waveIndex) const;
  const WaveTable* Table() const { return _waveTable.Get(); }
  // Every spawn group of the table makes `factor` times its creatures,
  // rounded; set before the first wave starts.
  void GrowEnemyCounts(float factor);

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void BuildWaveGroups();
  WaveSpawnSettings Grown(const WaveSpawnSettings& settings) const;

  engine::Asset<WaveTable> _waveTable;
  engine::Template<Wave> _spawnPointPrefab;
  std::vector<engine::Ref<engine::GameObject>> _waveGroups;  // built, one per wave
  float _enemyCountFactor = 1;
};

}  // namespace game
