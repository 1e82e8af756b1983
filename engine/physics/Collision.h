#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

// What OnCollisionEnter reports to each side: the other party and the first
// point of contact. Transient: valid during the call only.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the other body, or nullptr when it is static
  Collider* thisCollider = nullptr;  // ours, for a body made of several colliders
  glm::vec3 point{0};
  glm::vec3 normal{0};  // points from the other collider towards ours
  float relativeSpeed = 0;
};

}  // namespace engine
