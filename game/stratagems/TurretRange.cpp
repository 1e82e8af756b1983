/*
 * Keeps the set of creatures inside a trigger volume and picks the nearest of them. Enter and exit
 * events fill and empty the set; creatures that die inside it are dropped at the next search.
 */
#include "game/stratagems/TurretRange.h"

#include <limits>
#include <vector>

#include "engine/physics/Collider.h"
#include "game/enemies/Enemy.h"
#include "game/player/Direction.h"
#include "game/common/CrowdRoom.h"

namespace game {

Enemy* TurretRange::GetNearestEnemy(const glm::vec3& from) {
  // The loop below uses each entry without a null check, so destroyed ones have to go first.
  ForgetTheFallen();
  Enemy* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const engine::Ref<Enemy>& candidate : _enemiesInRange) {
    // Squared distances sort like real ones: 3 m against 4 m compares as 9 against 16.
    const float distance = SqrHorizontalDistance(from, candidate->GetTransform().Position());
    if (distance < nearestDistance) {
      nearestDistance = distance;
      nearest = candidate.Get();
    }
  }
  return nearest;
}

void TurretRange::ForgetTheFallen() {
  _enemiesInRange.erase_if([](const engine::Ref<Enemy>& entry) { return !entry || !entry->IsAlive(); });
}

void TurretRange::SetScale(const glm::vec3& scale) {
  // Visual updates can ask for the same scale again; the volumes are then left alone.
  if (GetTransform().LocalScale() == scale) return;
  GetTransform().SetLocalScale(scale);
  for (engine::Collider* volume : GetGameObject().GetComponents<engine::Collider>()) volume->FitToScale();
}

void TurretRange::MakeRoom() { _enemiesInRange.reserve(CROWD_ROOM); }

void TurretRange::OnTriggerEnter(engine::Collider& other) {
  if (Enemy* enemy = other.GetGameObject().GetComponent<Enemy>()) _enemiesInRange.insert(enemy);
}

void TurretRange::OnTriggerExit(engine::Collider& other) {
  if (Enemy* enemy = other.GetGameObject().GetComponent<Enemy>()) _enemiesInRange.erase(enemy);
}

}  // namespace game
