/*
 * Hurts the creatures inside a trigger volume at a steady beat. Trigger events keep the list of
 * who is inside, while a routine that lives from enable to disable waits out a round and then
 * calls DealRound, which prunes that list and strikes the rest.
 */
#include "game/stratagems/DamageArea.h"

#include "engine/core/Cadence.h"
#include <algorithm>
#include <optional>

#include "engine/physics/Collider.h"
#include "game/common/CrowdRoom.h"
#include "game/enemies/Enemy.h"

namespace game {

void DamageArea::MakeRoom() { _enemiesInside.reserve(CROWD_ROOM); }

void DamageArea::OnEnable() {
  // Stopping the old handle first keeps a repeated enable from leaving two loops that both deal
  // damage.
  StopRoutine(_damageRoutine);
  _damageRoutine = StartRoutine(DamageRoutine());
}

void DamageArea::OnDisable() { StopRoutine(_damageRoutine); }

engine::Routine DamageArea::DamageRoutine() {
  engine::Cadence beat;
  for (;;) {
    // The wait comes before the damage, and the duration is read again for each round, so a
    // changed value counts from the next wait.
    co_await beat.Next(_roundDuration);
    DealRound();
  }
}

void DamageArea::DealRound() {
  std::erase_if(_enemiesInside, [](const engine::Ref<Enemy>& entry) { return !entry || !entry->IsAlive(); });
  // A killing hit switches the creature's colliders off, and its leaving
  // reaches this area at once: walk a copy so the list may change under us.
  const std::vector<engine::Ref<Enemy>> inside = _enemiesInside;
  for (auto entry = inside.rbegin(); entry != inside.rend(); ++entry) {
    if (Enemy* enemy = entry->Get()) enemy->TakeDamage(_damagePerRound, CharacterType::Player, std::nullopt, _isFireDamage);
  }
}

void DamageArea::OnTriggerEnter(engine::Collider& other) {
  if (Enemy* enemy = other.GetGameObject().GetComponent<Enemy>()) _enemiesInside.emplace_back(enemy);
}

void DamageArea::OnTriggerExit(engine::Collider& other) {
  Enemy* enemy = other.GetGameObject().GetComponent<Enemy>();
  if (!enemy) return;
  // One exit removes one entry: a creature that entered with two colliders stays listed until both
  // have left.
  const auto first = std::find(_enemiesInside.begin(), _enemiesInside.end(), enemy);
  if (first != _enemiesInside.end()) _enemiesInside.erase(first);
}

void DamageArea::Reflect(engine::Reflector& r) {
  r.Field("_damagePerRound", _damagePerRound);
  r.Field("_roundDuration", _roundDuration);
  r.Field("_isFireDamage", _isFireDamage);
}

}  // namespace game
