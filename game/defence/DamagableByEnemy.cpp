/*
 * Turns trigger contacts into periodic damage on a building. Enter and exit events keep a list of
 * the enemies in contact, while one endless routine, begun in Start, walks that list at each beat,
 * drops dead or vanished entries and passes the sum of the other bites on in a single hit. The
 * building and its shield are both optional links.
 */
#include "game/defence/DamagableByEnemy.h"

#include "engine/core/Cadence.h"
#include <algorithm>

#include "engine/audio/CueBus.h"
#include "engine/physics/Collider.h"
#include "game/common/CrowdRoom.h"
#include "game/defence/DefenceHudLink.h"
#include "game/defence/ShieldHitTarget.h"
#include "game/defence/Tower.h"
#include "game/enemies/Enemy.h"

namespace game {

void DamagableByEnemy::Start() {
  _enemiesList.reserve(CROWD_ROOM);
  StartRoutine(CheckForDamage());
}

void DamagableByEnemy::TakeDamage(int32_t damage) {
  if (_damagableObject) _damagableObject->TakeDamage(damage, CharacterType::Player, std::nullopt, false);
}

void DamagableByEnemy::ShieldOnHitEffect(const glm::vec3& hitPosition) {
  if (_shieldController) _shieldController->GetHit(hitPosition, glm::vec3(1), SHIELD_IMPACT_SIZE, SHIELD_IMPACT_WEAR);
}

engine::Routine DamagableByEnemy::CheckForDamage() {
  engine::Cadence beat;
  for (;;) {
    co_await beat.Next(DAMAGE_INTERVAL);
    int32_t sum = 0;
    // Runs from the back so that erasing shifts only entries already visited: with three entries,
    // erasing index 1 moves only the old index 2, which has had its turn.
    for (size_t i = _enemiesList.size(); i-- > 0;) {
      Enemy* enemy = _enemiesList[i].Get();
      if (!enemy || !enemy->IsAlive()) {
        _enemiesList.erase(_enemiesList.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      sum += enemy->DamageDone();
      engine::RaiseCue(enemy->GetGameObject(), "Bite");
      ShieldOnHitEffect(enemy->GetTransform().Position());
    }
    if (sum > 0) TakeDamage(sum);
  }
}

void DamagableByEnemy::OnTriggerEnter(engine::Collider& other) {
  Enemy* enemy = other.GetGameObject().GetComponent<Enemy>();
  if (!enemy) return;
  _enemiesList.emplace_back(enemy);
  enemy->OnTowerTouched(true, _damagableObject ? &_damagableObject->GetTransform() : nullptr);
  // A size of 1 just after adding means the list was empty, so enemies joining an attack raise no
  // new warning. Dead entries still count until the next beat clears them.
  if (_isMainBuilding && _enemiesList.size() == 1) {
    if (DefenceHudLink* hud = DefenceHudLink::Current()) {
      hud->ShowWarningMessage(UNDER_ATTACK_MESSAGE, UNDER_ATTACK_MESSAGE_SECONDS, UNDER_ATTACK_MESSAGE_OFFSET_Y);
    }
  }
}

void DamagableByEnemy::OnTriggerExit(engine::Collider& other) {
  Enemy* enemy = other.GetGameObject().GetComponent<Enemy>();
  if (!enemy) return;
  const auto first = std::find_if(_enemiesList.begin(), _enemiesList.end(),
                                  [enemy](const engine::Ref<Enemy>& entry) { return entry.Get() == enemy; });
  if (first != _enemiesList.end()) _enemiesList.erase(first);
  enemy->OnTowerTouched(false, nullptr);
}

void DamagableByEnemy::Reflect(engine::Reflector& r) {
  r.Field("_damagableObject", _damagableObject);
  r.Field("_shieldController", _shieldController);
  r.Field("_isMainBuilding", _isMainBuilding);
}

}  // namespace game
