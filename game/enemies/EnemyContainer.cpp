/*
 * Moves its object toward `swerveMove` at constant speed, both measured in local coordinates.
 */
#include "game/enemies/EnemyContainer.h"

namespace game {

void EnemyContainer::Update() {
  if (!swerveMove) return;
  engine::Transform& self = GetTransform();
  const glm::vec3 toMarker = swerveMove->LocalPosition() - self.LocalPosition();
  const float distance = glm::length(toMarker);
  const float step = speed * engine::Time::DeltaTime();
  // Landing on the marker within one step prevents overshoot and division by a zero distance.
  self.SetLocalPosition(distance <= step ? swerveMove->LocalPosition() : self.LocalPosition() + toMarker / distance * step);
}

void EnemyContainer::Reflect(engine::Reflector& r) {
  r.Field("swerveMove", swerveMove);
  r.Field("speed", speed);
}

}  // namespace game
