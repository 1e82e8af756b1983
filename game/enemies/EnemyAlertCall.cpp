/*
 * Turns nearby creatures on the soldier, though each one's next target choice may overrule it.
 */
#include "game/enemies/EnemyAlertCall.h"

#include "engine/physics/Collider.h"
#include "game/common/Timing.h"
#include "game/enemies/Enemy.h"

namespace game {

void EnemyAlertCall::OnEnable() {
  engine::Ref<engine::GameObject> volume(GetGameObject());
  Timing::Instance().CallAction(PULSE_DURATION, [volume] {
    // The timer captures a reference to the object and tests it, since the object may be gone by
    // then.
    if (volume) volume->SetActive(false);
  });
}

void EnemyAlertCall::OnTriggerEnter(engine::Collider& other) {
  Enemy* enemy = other.GetGameObject().GetComponentInParent<Enemy>();
  if (enemy && enemy != _enemy.Get()) enemy->SetAggressiveTowardsPlayer();
}

void EnemyAlertCall::Reflect(engine::Reflector& r) { r.Field("_enemy", _enemy); }

}  // namespace game
