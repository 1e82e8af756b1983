#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Unshared.h"

namespace engine {

struct PhysicsBody;

enum class ForceMode : int32_t {
  Force,           // newtons, over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // newton-seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

// Axes a body may not move or turn along.
struct RigidbodyConstraints {
  bool freezePositionX = false;
  bool freezePositionZ = false;
  bool freezeRotation = false;  // about the vertical axis
  bool operator==(const RigidbodyConstraints&) const = default;
  void Reflect(Reflector& r);
};

// Makes its object (and the colliders beneath it) a moving body. Box2D
// moves it in x and z and turns it about y; the height is the game's, kept
// here: with gravity on, a body above the ground falls until it rests on
// y = 0. A kinematic body moves only as told and pushes dynamic ones aside.
class Rigidbody final : public Component {
  ENGINE_COMPONENT(Rigidbody)

 public:
  static constexpr float kGravity = 9.81f;
  static constexpr float kSmallestMass = 1e-4f;  // a lighter mass is taken as this

  float Mass() const { return mass_; }
  void SetMass(float mass);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float angularDrag);
  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity) { useGravity_ = useGravity; }
  bool IsKinematic() const { return isKinematic_; }
  void SetIsKinematic(bool isKinematic);
  const RigidbodyConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const RigidbodyConstraints& constraints);
  // Sweeps the body against static ones so that a fast one cannot pass
  // through a wall in one step. Box2D sweeps every dynamic body or none: the
  // world sweeps while any dynamic body in it asks to, so a crowd of slow
  // creatures pressed against the tower costs nothing only when none does.
  bool ContinuousCollision() const { return continuousCollision_; }
  void SetContinuousCollision(bool continuous) { continuousCollision_ = continuous; }

  glm::vec3 Velocity() const;
  void SetVelocity(const glm::vec3& velocity);
  // Radians per second about +y (counter-clockwise seen from above is negative).
  float AngularVelocity() const;
  void SetAngularVelocity(float radiansPerSecond);

  // The body's pose; setting it teleports.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // Reaches the pose over the next fixed step, pushing what is in the way.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);

  bool IsSleeping() const;
  void WakeUp();
  // A body at rest stands as a kinematic one with no speed: bodies that move
  // stop against it, bodies at rest and static shapes meet it no more, and
  // forces on it are lost. Its triggers go on touching what they touched.
  bool IsAtRest() const { return atRest_; }
  void SetAtRest(bool atRest);

  void OnEnable() override;
  void OnDisable() override;
  void MakeRoom() override;
  void Reflect(Reflector& r) override;

 private:
  friend class Physics;

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool atRest_ = false;
  bool continuousCollision_ = true;
  RigidbodyConstraints constraints_;

  // Kept while the body is out of the world, and for the height always.
  glm::vec3 velocity_{0};
  float angularVelocity_ = 0;
  float liftForce_ = 0;  // vertical force gathered for the next step
  std::optional<glm::vec3> moveTarget_;
  std::optional<glm::quat> turnTarget_;
  Unshared<PhysicsBody*> body_;
};

}  // namespace engine
