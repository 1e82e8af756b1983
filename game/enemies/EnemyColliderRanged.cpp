#include "game/enemies/EnemyColliderRanged.h"

#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"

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
  const glm::vec3 delta = GetTransform().Position() - entering.GetTransform().Position();
  parent->SetCurrMaxShootingRange(delta.x * delta.x + delta.z * delta.z + TARGET_RANGE_MARGIN);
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
