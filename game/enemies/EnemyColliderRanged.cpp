/*
 * Turns trigger contacts into attack calls on the parent creature. The range is set before each
 * entry call, because the spitting routine tests it.
 */
#include "game/enemies/EnemyColliderRanged.h"

#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/player/Direction.h"

namespace game {

void EnemyColliderRanged::OnTriggerEnter(engine::Collider& other) {
  Enemy* parent = _parentEnemy.Get();
  if (!parent) return;
  engine::GameObject& entering = other.GetGameObject();
  if (entering.CompareTag("Player")) {
    parent->SetCurrMaxShootingRange(PLAYER_SHOOTING_RANGE);
    parent->OnPlayerTouched(true);
    return;
  }
  // Something entering 6 m away gives 36 + 33 = 69, so it stays in range up to about 8.3 m.
  parent->SetCurrMaxShootingRange(
      SqrHorizontalDistance(GetTransform().Position(), entering.GetTransform().Position()) + TARGET_RANGE_MARGIN);
  parent->OnTowerTouched(true, &entering.GetTransform());
}

void EnemyColliderRanged::OnTriggerExit(engine::Collider& other) {
  Enemy* parent = _parentEnemy.Get();
  if (!parent) return;
  if (other.GetGameObject().CompareTag("Player")) {
    parent->OnPlayerTouched(false);
  } else {
    parent->OnTowerTouched(false, nullptr);
  }
}

void EnemyColliderRanged::Reflect(engine::Reflector& r) { r.Field("_parentEnemy", _parentEnemy); }

}  // namespace game
