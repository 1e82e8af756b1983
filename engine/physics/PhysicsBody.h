#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// One Box2D body and what it carries: the colliders beneath a Rigidbody, or
// the colliders of one object without a Rigidbody up its parents (static).
struct PhysicsBody {
  b2Body* body = nullptr;
  // Box2D meets no pair of bodies unless one is dynamic, yet a trigger on a
  // static or kinematic body must still see other such bodies. Its fixtures
  // ride on this sensor-only dynamic body, which follows `body` exactly.
  b2Body* sensors = nullptr;
  b2Joint* constraint = nullptr;  // holds frozen axes, against the ground
  Transform* transform = nullptr;
  Rigidbody* rigidbody = nullptr;  // nullptr for a static body
  std::vector<Collider*> colliders;
  size_t index = 0;  // in Physics' list
  // Its colliders whose shape Box2D's angle moves (FixtureLink::round).
  size_t unroundShapes = 0;

  // The pose last exchanged with Box2D; a difference is the game's move.
  glm::vec3 syncedPosition{0};
  glm::quat syncedRotation{1, 0, 0, 0};
  float syncedAngle = 0;
  // Transform::PoseClock() and GameObject::LayerClock() when the pose and the
  // colliders' layers were last compared with the game's.
  uint64_t poseSeen = 0;
  uint64_t layersSeen = 0;
  // Box2D's angle still the one before the game's last turns, which could
  // not change a contact (see Physics::Turn); `syncedAngle` is Box2D's.
  bool angleBehind = false;

  // Velocities to put back after a step driven by MovePosition/MoveRotation.
  bool moving = false;
  b2Vec2 heldVelocity{0, 0};
  float heldSpin = 0;

  bool IsStatic() const { return rigidbody == nullptr; }
  bool IsDynamic() const { return body->GetType() == b2_dynamicBody; }
};

}  // namespace engine
