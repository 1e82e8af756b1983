/*
 * Turns a spawn point's settings into creatures through a single routine begun in Start. SpawnOne
 * counts each creature as it is made, so CreaturesToCome falls step by step until the finished
 * flag settles it at 0.
 */
#include "game/defence/Wave.h"

#include "game/defence/DefenceHudLink.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyListSO.h"

namespace game {

void Wave::Start() { StartRoutine(SpawnCoroutine()); }

engine::Routine Wave::SpawnCoroutine() {
  co_await engine::Wait(_settings._spawnDelay);
  bool arrowMade = false;
  for (const EnemySpawnGroup& entry : _settings._enemyGroup) {
    const Enemy* prototype = _enemyListSO ? _enemyListSO->GetEnemyByType(entry.enemyType) : nullptr;
    // A type without a prototype is passed over, and the finished flag still goes up, so the wave
    // can end.
    if (!prototype) continue;
    for (int32_t i = 0; i < entry.numberOfEnemies; ++i) {
      SpawnOne(*prototype, arrowMade);
      // Also waits after the last creature, so the finished flag rises a frame later.
      co_await engine::NextFrame();
    }
  }
  _spawnFinished = true;
}

void Wave::SpawnOne(const Enemy& prototype, bool& arrowMade) {
  const float spread = _settings._spreadFactor;
  const float dx = engine::Random::Range(-spread, spread);
  const float dz = engine::Random::Range(-spread, spread);
  const glm::vec3 at = GetTransform().Position() + glm::vec3(dx, 0, dz);
  Enemy& enemy = engine::Instantiate(prototype, at, glm::quat(1, 0, 0, 0));
  ++_spawned;
  if (_settings._arrowDangerScale == ArrowDangerScale::None || arrowMade) return;
  // Set even when no HUD takes the arrow, so later creatures do not try again.
  arrowMade = true;
  if (DefenceHudLink* hud = DefenceHudLink::Current()) hud->CreateNewObjective(enemy.GetTransform(), _settings._arrowDangerScale);
}

void Wave::Reflect(engine::Reflector& r) {
  _settings.Reflect(r);
  r.Field("_enemyListSO", _enemyListSO);
}

}  // namespace game
