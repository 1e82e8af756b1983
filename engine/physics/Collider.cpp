#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"

namespace engine {

void Collider::SetIsTrigger(bool isTrigger) {
  if (isTrigger_ == isTrigger) return;
  isTrigger_ = isTrigger;
  Reshape();
}

void Collider::SetCenter(const glm::vec3& center) {
  center_ = center;
  Reshape();
}

Rigidbody* Collider::AttachedRigidbody() const {
  const PhysicsBody* body = link_.value.body;
  return body ? body->rigidbody : nullptr;
}

void Collider::OnEnable() { World::Current().GetSubsystem<Physics>().AddCollider(*this); }

void Collider::OnDisable() { World::Current().GetSubsystem<Physics>().RemoveCollider(*this); }

void Collider::Reshape() {
  if (IsInWorld()) World::Current().GetSubsystem<Physics>().ReshapeCollider(*this);
}

void Collider::Reflect(Reflector& r) {
  r.Field("isTrigger", isTrigger_);
  r.Field("center", center_);
}

}  // namespace engine
