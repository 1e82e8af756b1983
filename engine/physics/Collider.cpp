/*
 * Ties a collider component to the Physics of the current World: enabling adds it, disabling
 * removes it, and a new centre or trigger flag goes through Reshape, which acts only while the
 * collider is in the world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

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

// Under a Rigidbody the collider rides its body; else its object's first
// collider makes the static body they share.
void Collider::MakeRoom() {
  // The walk starts at the collider's own object, so a Rigidbody beside it counts as well.
  for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
    if (t->GetGameObject().GetComponent<Rigidbody>()) return;
  }
  // Just the first collider asks for a spare, so three on one object reserve one body.
  if (GetGameObject().GetComponent<Collider>() == this) World::Current().GetSubsystem<Physics>().KeepSpareBody();
}

void Collider::Reshape() {
  if (IsInWorld()) World::Current().GetSubsystem<Physics>().ReshapeCollider(*this);
}

void Collider::Reflect(Reflector& r) {
  r.Field("isTrigger", isTrigger_);
  r.Field("center", center_);
}

}  // namespace engine
