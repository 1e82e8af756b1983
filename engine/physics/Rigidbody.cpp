/*
 * Keeps a moving body's settings and speed in fields and mirrors them into its Box2D body while it
 * has one. With a body, setters also pass the value to Box2D or Physics, and plane speed and pose
 * are read from Box2D; without one, the fields and the transform answer alone. Height stays out of
 * Box2D throughout: it comes from velocity_.y and the transform. OnEnable and OnDisable have
 * Physics add and remove the body.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Plane.h"

namespace engine {
namespace {

Physics& ThePhysics() { return World::Current().GetSubsystem<Physics>(); }

}  // namespace

void RigidbodyConstraints::Reflect(Reflector& r) {
  r.Field("freezePositionX", freezePositionX);
  r.Field("freezePositionZ", freezePositionZ);
  r.Field("freezeRotation", freezeRotation);
}

void Rigidbody::SetMass(float mass) {
  mass_ = mass;
  if (body_.value) ThePhysics().UpdateMass(*body_.value);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  if (body_.value) body_.value->body->SetLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float angularDrag) {
  angularDrag_ = angularDrag;
  if (body_.value) body_.value->body->SetAngularDamping(angularDrag);
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
  // Setting the same value again must not cost a rebuild of the body.
  if (isKinematic_ == isKinematic) return;
  isKinematic_ = isKinematic;
  if (body_.value) ThePhysics().RebuildBody(*this);
}

void Rigidbody::SetConstraints(const RigidbodyConstraints& constraints) {
  constraints_ = constraints;
  if (body_.value) ThePhysics().ApplyConstraints(*body_.value);
}

glm::vec3 Rigidbody::Velocity() const {
  // With a body only velocity_.y is read; the stored x and z may be behind what Box2D has made of
  // them.
  return body_.value ? plane::FromPlane(body_.value->body->GetLinearVelocity(), velocity_.y) : velocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  // Stored even with a body, since the plane velocity passed on below has no place for y.
  velocity_ = velocity;
  if (body_.value) body_.value->body->SetLinearVelocity(plane::ToPlane(velocity));
}

float Rigidbody::AngularVelocity() const {
  // Box2D's angle runs the opposite way, so the sign flips here and in SetAngularVelocity: 2 is
  // handed over as -2 and read back as 2.
  return body_.value ? -body_.value->body->GetAngularVelocity() : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(float radiansPerSecond) {
  angularVelocity_ = radiansPerSecond;
  if (body_.value) body_.value->body->SetAngularVelocity(-radiansPerSecond);
}

glm::vec3 Rigidbody::Position() const {
  const glm::vec3 placed = GetTransform().Position();
  return body_.value ? plane::FromPlane(body_.value->body->GetPosition(), placed.y) : placed;
}

void Rigidbody::SetPosition(const glm::vec3& position) {
  Transform& transform = GetTransform();
  transform.SetPosition(position);
  if (body_.value) ThePhysics().Teleport(*body_.value, transform.Position(), transform.Rotation());
}

glm::quat Rigidbody::Rotation() const {
  const glm::quat placed = GetTransform().Rotation();
  if (!body_.value) return placed;
  // Only the turn beyond syncedAngle is added, on the left of the transform's rotation, so a tilt
  // in it is kept. An angle of 0.7 against a synced 0.5 adds the yaw for 0.2.
  return plane::YawRotation(body_.value->body->GetAngle() - body_.value->syncedAngle) * placed;
}

void Rigidbody::SetRotation(const glm::quat& rotation) {
  Transform& transform = GetTransform();
  transform.SetRotation(rotation);
  if (body_.value) ThePhysics().Teleport(*body_.value, transform.Position(), transform.Rotation());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic_) return;  // moves only as told
  // Keeps the division for an impulse finite when the mass is zero or negative.
  const float mass = std::max(kSmallestMass, mass_);
  switch (mode) {
    case ForceMode::Force:
    case ForceMode::Acceleration: {
      if (!body_.value) return;  // a force acts only on a simulated body
      // Box2D takes forces, so an acceleration of 5 on a mass of 2 becomes 10 newtons.
      const glm::vec3 newtons = mode == ForceMode::Force ? force : force * mass;
      body_.value->body->ApplyForceToCenter(plane::ToPlane(newtons), true);
      // The vertical part adds up over calls, as the plane force above leaves it out.
      liftForce_ += newtons.y;
      break;
    }
    // The speed changes work without a body too, through the stored velocity. An impulse of 6 on a
    // mass of 2 adds 3 m/s.
    case ForceMode::Impulse: SetVelocity(Velocity() + force / mass); break;
    case ForceMode::VelocityChange: SetVelocity(Velocity() + force); break;
  }
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (body_.value) {
    // Only the target is noted and the transform stays as it is; a later call replaces a target
    // still waiting.
    moveTarget_ = position;
  } else {
    GetTransform().SetPosition(position);
  }
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (body_.value) {
    turnTarget_ = rotation;
  } else {
    GetTransform().SetRotation(rotation);
  }
}

bool Rigidbody::IsSleeping() const { return body_.value && !body_.value->body->IsAwake(); }

void Rigidbody::SetAtRest(bool atRest) {
  if (atRest_ == atRest) return;
  atRest_ = atRest;
  if (body_.value) ThePhysics().Rest(*body_.value);
}

void Rigidbody::WakeUp() {
  if (body_.value) body_.value->body->SetAwake(true);
}

void Rigidbody::OnEnable() { ThePhysics().AddBody(*this); }

void Rigidbody::OnDisable() { ThePhysics().RemoveBody(*this); }

void Rigidbody::MakeRoom() { ThePhysics().KeepSpareBody(); }

void Rigidbody::Reflect(Reflector& r) {
  // Only settings are listed: speeds, pending targets and the rest state are not.
  r.Field("mass", mass_);
  r.Field("drag", drag_);
  r.Field("angularDrag", angularDrag_);
  r.Field("useGravity", useGravity_);
  r.Field("isKinematic", isKinematic_);
  r.Field("constraints", constraints_);
  r.Field("continuousCollision", continuousCollision_);
}

}  // namespace engine
