#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/FixtureLink.h"
#include "engine/physics/Unshared.h"

namespace engine {

class Rigidbody;

// A collider's shape seen from above, in its own object's space before scale.
struct ColliderPlan {
  enum class Kind { Circle, Box };
  Kind kind = Kind::Circle;
  glm::vec3 center{0};
  float radius = 0;   // a circle's
  glm::vec2 size{0};  // a box's width along x and depth along z
};

// A shape that takes part in physics while it is enabled and its object is
// active. It belongs to the nearest Rigidbody up its parents; without one it
// is a static body. A trigger detects overlaps without pushing.
class Collider : public Component {
 public:
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool isTrigger);
  glm::vec3 Center() const { return center_; }
  void SetCenter(const glm::vec3& center);
  // The shape takes its object's scale when it joins the world; after the
  // object is scaled, this remakes it at the new size.
  void FitToScale() { Reshape(); }

  // The body this collider moves with, or nullptr when it is static.
  Rigidbody* AttachedRigidbody() const;
  // Taking part in the physics world right now.
  bool IsInWorld() const { return link_.value.fixture != nullptr || link_.value.queried >= 0; }

  virtual ColliderPlan Plan() const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void MakeRoom() override;
  void Reflect(Reflector& r) override;

 protected:
  // Remakes the shape in the world after a field changed.
  void Reshape();

 private:
  friend class Physics;
  friend class ContactRecorder;
  friend class QueriedTriggers;

  bool isTrigger_ = false;
  glm::vec3 center_{0};
  Unshared<FixtureLink> link_;
};

}  // namespace engine
