/*
 * Describes a collider as a circle in plan from its centre and radius, and reshapes it whenever
 * the radius is set.
 */
#include "engine/physics/RoundCollider.h"

namespace engine {

void RoundCollider::SetRadius(float radius) {
  radius_ = radius;
  Reshape();
}

ColliderPlan RoundCollider::Plan() const {
  return ColliderPlan{.kind = ColliderPlan::Kind::Circle, .center = Center(), .radius = radius_};
}

void RoundCollider::Reflect(Reflector& r) {
  Collider::Reflect(r);
  r.Field("radius", radius_);
}

}  // namespace engine
