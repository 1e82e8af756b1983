/*
 * Runs a nest that keeps making creatures until it collapses. Start creates the group shared by
 * its creatures and launches the spawn routine, which uses the group's size both as a cap and to
 * set its pace. DestroyCave only schedules the end; Collapse later marks the state that the
 * routine tests and releases a final burst.
 */
#include "game/enemies/Cave.h"

#include <stdexcept>

#include "engine/core/Cadence.h"
#include "engine/media/Animator.h"
#include "game/common/Timing.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyGroup.h"
#include "game/missions/ObjectiveController.h"

namespace game {

void Cave::Start() {
  // Computed before the routine starts, since SpawnInterval reads it.
  _minMaxSpawnIntervalDiff = _spawnIntervalMax - _spawnIntervalMin;
  _spawnedEnemyGroup = std::make_shared<EnemyGroup>(_maxSpawnedEnemies);
  StartRoutine(SpawnEnemies());
}

float Cave::SpawnInterval(int32_t alive) const {
  // The fuller the nest, the longer the wait. With intervals of 2 to 10 and a cap of 8, no
  // creatures alive gives 2 seconds, 4 give 6 and 8 give 10.
  return _spawnIntervalMin +
         _minMaxSpawnIntervalDiff * (static_cast<float>(alive) / static_cast<float>(_maxSpawnedEnemies));
}

// Each wait counts from the previous step's due time, so a nest keeps its
// pace at any frame rate.
engine::Routine Cave::SpawnEnemies() {
  engine::Cadence step;
  while (_caveState != CaveState::Destroyed) {
    // Counted before the batch is made, so the wait below depends on how many were alive before
    // it.
    const int32_t alive = _spawnedEnemyGroup->GetNumberOfEnemies();
    const int32_t batch = engine::Random::Range(_spawnSizeMin, _spawnSizeMax + 1);
    for (int32_t i = 0; i < batch; ++i) {
      // Tested for each creature, so a batch stops adding once the group is full.
      if (!_spawnedEnemyGroup->IsFull()) SpawnEnemy();
    }
    co_await step.Next(SpawnInterval(alive));
  }
}

void Cave::SpawnEnemy() {
  const Enemy* prototype = _enemyToSpawn.Get();
  const engine::Transform* mouth = _spawnTransform.Get();
  if (!prototype || !mouth) return;
  const float dx = engine::Random::Range(-SPAWN_OFFSET, SPAWN_OFFSET);
  const float dz = engine::Random::Range(-SPAWN_OFFSET, SPAWN_OFFSET);
  Enemy& enemy = engine::Instantiate(*prototype, mouth->Position() + glm::vec3(dx, 0, dz), glm::quat(1, 0, 0, 0));
  // Joining the group is what makes the creature count towards the nest's cap.
  enemy.SetEnemyGroup(_spawnedEnemyGroup);
}

void Cave::SpawnEnemiesOnDestroy() {
  for (int32_t i = 0; i < _spawnSizeOnDestroy; ++i) SpawnEnemy();
}

void Cave::DestroyCave(float timeToDestroy) {
  // The delayed actions hold a reference and look the cave up when they fire, because it may be
  // gone by then.
  const engine::Ref<Cave> self(this);
  Timing::Instance().CallAction(OBJECTIVE_DELAY, [self] {
    const Cave* cave = self.Get();
    if (ObjectiveController* objective = cave ? cave->GetComponent<ObjectiveController>() : nullptr) {
      objective->CompleteObjective();
    }
  });
  // Both delays count from the same call, so the objective's delay is not added to this one.
  Timing::Instance().CallAction(timeToDestroy, [self] {
    if (Cave* cave = self.Get()) cave->Collapse();
  });
}

// The burst comes whether the group is full or not; the spawn routine ends
// at its next step.
void Cave::Collapse() {
  if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(ANIM_COLLAPSE);
  if (engine::GameObject* lit = _litCave.Get()) lit->SetActive(false);
  _caveState = CaveState::Destroyed;
  SpawnEnemiesOnDestroy();
  if (engine::GameObject* area = _grenadeThrowArea.Get()) area->SetActive(false);
}

void Cave::OnLoaded() {
  if (_maxSpawnedEnemies < 1) throw std::invalid_argument("_maxSpawnedEnemies: expected at least 1");
  if (_spawnSizeMin < 0 || _spawnSizeMax < _spawnSizeMin) {
    throw std::invalid_argument("_spawnSizeMax: expected _spawnSizeMin >= 0 and _spawnSizeMax >= _spawnSizeMin");
  }
  // An interval above 0 keeps the spawn loop from running on without a real wait between its
  // batches. Equal bounds are allowed and give a steady pace.
  if (_spawnIntervalMin <= 0 || _spawnIntervalMax < _spawnIntervalMin) {
    throw std::invalid_argument("_spawnIntervalMax: expected _spawnIntervalMin > 0 and _spawnIntervalMax >= _spawnIntervalMin");
  }
}

void Cave::Reflect(engine::Reflector& r) {
  r.Field("_spawnIntervalMin", _spawnIntervalMin);
  r.Field("_spawnIntervalMax", _spawnIntervalMax);
  r.Field("_maxSpawnedEnemies", _maxSpawnedEnemies);
  r.Field("_spawnSizeMin", _spawnSizeMin);
  r.Field("_spawnSizeMax", _spawnSizeMax);
  r.Field("_spawnSizeOnDestroy", _spawnSizeOnDestroy);
  r.Field("_animator", _animator);
  r.Field("_enemyToSpawn", _enemyToSpawn);
  r.Field("_litCave", _litCave);
  r.Field("_spawnTransform", _spawnTransform);
  r.Field("_granadeThrowTarget", _granadeThrowTarget);
  r.Field("_grenadeThrowArea", _grenadeThrowArea);
}

}  // namespace game
