/*
 * Builds a level's waves from its table as inactive object trees and answers questions about them
 * by zero-based wave index. Awake builds the groups once, activating a group sets its wave going,
 * and the creature queries visit the Wave components beneath it, inactive ones included. Group w
 * stands for table row w and its child p for spawn point p, an order GrowEnemyCounts depends on.
 */
#include "game/defence/LevelWaveController.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/defence/Wave.h"
#include "game/defence/WaveTable.h"
#include "game/defence/positionWave.h"

namespace game {

int32_t LevelWaveController::NumberOfWaves() const {
  return _waveTable ? static_cast<int32_t>(_waveTable->Waves().size()) : 0;
}

int32_t LevelWaveController::GetWaveDuration(int32_t waveIndex) const {
  // The table must be set. An index out of range throws std::out_of_range here, a negative one too
  // since the cast makes it huge, whereas WaveGroupObject answers it with nullptr.
  return _waveTable->Waves().at(static_cast<size_t>(waveIndex)).waveDuration;
}

float LevelWaveController::GetLastSpawnTimeLeftInCurrentWave(int32_t waveIndex) const {
  const WaveGroup& wave = _waveTable->Waves().at(static_cast<size_t>(waveIndex));
  // Takes the last point as the latest, so the points must be in order of delay and there must be
  // at least one. A wave of 40 s whose last point waits 25 s gives 15.
  return static_cast<float>(wave.waveDuration) - wave.spawnPoints.back().settings._spawnDelay;
}

engine::GameObject* LevelWaveController::WaveGroupObject(int32_t waveIndex) const {
  if (waveIndex < 0 || static_cast<size_t>(waveIndex) >= _waveGroups.size()) return nullptr;
  return _waveGroups[static_cast<size_t>(waveIndex)].Get();
}

void LevelWaveController::ActivateWave(int32_t waveIndex) {
  if (engine::GameObject* group = WaveGroupObject(waveIndex)) group->SetActive(true);
}

bool LevelWaveController::HasWaveFinishedSpawning(int32_t waveIndex) const {
  const engine::GameObject* group = WaveGroupObject(waveIndex);
  // A wave with no group has nothing left to spawn, so it counts as finished.
  if (!group) return true;
  bool finished = true;
  group->ForEachComponentInChildren<Wave>(true, [&](const Wave& wave) { finished = finished && wave.IsSpawnFinished(); });
  return finished;
}

void LevelWaveController::WaveCreatures(int32_t waveIndex, std::vector<EnemySpawnGroup>& kinds) const {
  kinds.clear();
  const engine::GameObject* group = WaveGroupObject(waveIndex);
  if (!group) return;
  group->ForEachComponentInChildren<Wave>(true, [&kinds](const Wave& wave) {
    for (const EnemySpawnGroup& entry : wave.Settings()._enemyGroup) {
      if (entry.numberOfEnemies <= 0) continue;
      auto same = std::find_if(kinds.begin(), kinds.end(),
                               [&entry](const EnemySpawnGroup& kind) { return kind.enemyType == entry.enemyType; });
      if (same == kinds.end()) {
        // The first entry of a kind is copied and later ones only add to its count: A 3, B 2, A 4
        // becomes A 7, B 2.
        kinds.push_back(entry);
      } else {
        same->numberOfEnemies += entry.numberOfEnemies;
      }
    }
  });
}

int32_t LevelWaveController::CreaturesToCome(int32_t waveIndex) const {
  const engine::GameObject* group = WaveGroupObject(waveIndex);
  int32_t count = 0;
  if (group) {
    for (const Wave* wave : group->GetComponentsInChildren<Wave>(true)) count += wave->CreaturesToCome();
  }
  return count;
}

WaveSpawnSettings LevelWaveController::Grown(const WaveSpawnSettings& settings) const {
  WaveSpawnSettings grown = settings;
  for (EnemySpawnGroup& entry : grown._enemyGroup) {
    if (entry.numberOfEnemies > 0) {
      // Only the copy is changed, so the table keeps its own counts. Each entry is rounded by
      // itself, halves away from zero: 5 at a factor of 1.5 is 7.5 and becomes 8.
      entry.numberOfEnemies = static_cast<int32_t>(std::lround(static_cast<float>(entry.numberOfEnemies) * _enemyCountFactor));
    }
  }
  return grown;
}

void LevelWaveController::GrowEnemyCounts(float factor) {
  // Replaces the old factor instead of multiplying it, since counts are worked out from the table
  // each time: 1.5 and then 2 gives twice the table, not three times.
  _enemyCountFactor = factor;
  // Spawn points already built take the new counts; later ones get them when built.
  if (!_waveTable) return;
  const std::vector<WaveGroup>& waves = _waveTable->Waves();
  for (size_t w = 0; w < _waveGroups.size() && w < waves.size(); ++w) {
    if (!_waveGroups[w]) continue;
    const std::vector<Wave*> points = _waveGroups[w]->GetComponentsInChildren<Wave>(true);
    for (size_t p = 0; p < points.size() && p < waves[w].spawnPoints.size(); ++p) {
      points[p]->Setup(Grown(waves[w].spawnPoints[p].settings));
    }
  }
}

void LevelWaveController::Awake() { BuildWaveGroups(); }

void LevelWaveController::BuildWaveGroups() {
  if (!_waveTable || !_spawnPointPrefab || !_waveGroups.empty()) return;
  engine::World& world = engine::World::Current();
  const std::vector<WaveGroup>& waves = _waveTable->Waves();
  for (size_t w = 0; w < waves.size(); ++w) {
    engine::GameObject& group = world.CreateObject("Wave " + std::to_string(w + 1), &GetTransform());
    // Switched off before any spawn point is put beneath it, so none starts ahead of ActivateWave.
    group.SetActive(false);
    if (waves[w].positionWave) group.AddComponent<positionWave>();
    for (const WaveSpawnPoint& point : waves[w].spawnPoints) {
      Wave& spawn = engine::Instantiate(*_spawnPointPrefab, &group.GetTransform());
      spawn.GetTransform().SetLocalPosition(point.position);
      spawn.Setup(Grown(point.settings));
    }
    _waveGroups.emplace_back(group);
  }
}

void LevelWaveController::Reflect(engine::Reflector& r) {
  r.Field("_waveTable", _waveTable);
  r.Field("_spawnPointPrefab", _spawnPointPrefab);
}

}  // namespace game
