/*
 * Gives Box2D a rectangle of the box's x and z extents, and passes a new size on to Reshape at
 * once.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = size;
  Reshape();
}

ColliderPlan BoxCollider::Plan() const {
  return ColliderPlan{.kind = ColliderPlan::Kind::Box, .center = Center(), .size = glm::vec2(size_.x, size_.z)};
}

void BoxCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("size", size_);
}

}  // namespace engine
