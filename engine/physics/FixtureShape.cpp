/*
 * Turns a collider's plan into a Box2D circle or box placed in its body's frame. The centre goes
 * to world space through the collider's transform, then relative to the body and back by the
 * body's angle. The returned shape is a member, so it lasts as long as the FixtureShape and until
 * the next Make.
 */
#include "engine/physics/FixtureShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Plane.h"

namespace engine {
namespace {

// Box2D cannot collide shapes thinner than its contact slop.
constexpr float kThinnest = 2 * b2_linearSlop;

}  // namespace

b2Shape& FixtureShape::Make(const Collider& collider, const Transform& bodyTransform) {
  const Transform& own = collider.GetTransform();
  const ColliderPlan plan = collider.Plan();
  const glm::vec3 scale = glm::abs(own.LossyScale());

  const float bodyAngle = plane::ToPlaneAngle(bodyTransform.Rotation());
  const b2Rot bodyRot(bodyAngle);
  const b2Vec2 offset = plane::ToPlane(own.TransformPoint(plan.center) - bodyTransform.Position());
  const b2Vec2 centre = b2MulT(bodyRot, offset);

  isCircle = plan.kind == ColliderPlan::Kind::Circle;
  if (isCircle) {
    circle.m_p = centre;
    // A circle stays a circle, so the larger scale wins: radius 0.5 scaled by 2 and 3 becomes 1.5.
    circle.m_radius = std::max(kThinnest, plan.radius * std::max(scale.x, scale.z));
    return circle;
  }
  const float halfWidth = std::max(kThinnest, 0.5f * plan.size.x * scale.x);
  const float halfDepth = std::max(kThinnest, 0.5f * plan.size.y * scale.z);
  const float angle = plane::ToPlaneAngle(own.Rotation()) - bodyAngle;
  polygon.SetAsBox(halfWidth, halfDepth, centre, angle);
  return polygon;
}

}  // namespace engine
