/*
 * Decides which fixtures a query may report and gathers the results through Box2D's callbacks.
 * Box2D hands candidates to a ReportFixture, which puts them through the filter first. The circle
 * query then tests the exact shape and appends the collider to the caller's list, while the ray
 * query overwrites its last hit and shortens the ray.
 */
#include "engine/physics/Queries.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactRecorder.h"

namespace engine {

bool QueryFilter::Accepts(const b2Fixture& fixture) const {
  // The fixture's stored layer may be behind its object's, so the object itself is asked.
  if (!fixtureLayers) return Accepts(*ContactRecorder::ColliderOf(fixture), fixture.IsSensor());
  if (!triggers && fixture.IsSensor()) return false;
  return (layerMask & LayerBit(fixture.GetFilterData().groupIndex)) != 0;
}

bool QueryFilter::Accepts(const Collider& collider, bool isTrigger) const {
  if (!triggers && isTrigger) return false;
  // The object's layer as it is now, even before the next step refilters.
  return (layerMask & LayerBit(collider.GetGameObject().Layer())) != 0;
}

OverlapCollector::OverlapCollector(const b2Vec2& centre, float radius, QueryFilter filter,
                                   std::vector<Collider*>& hits)
    : filter_(filter), hits_(hits) {
  circle_.m_p = centre;
  circle_.m_radius = radius;
}

b2AABB OverlapCollector::Bounds() const {
  const b2Vec2 extent(circle_.m_radius, circle_.m_radius);
  return b2AABB{circle_.m_p - extent, circle_.m_p + extent};
}

bool OverlapCollector::ReportFixture(b2Fixture* fixture) {
  // True keeps the query going; false would end it at this fixture.
  if (!filter_.Accepts(*fixture)) return true;
  const b2Shape& shape = *fixture->GetShape();
  const b2Transform& pose = fixture->GetBody()->GetTransform();
  bool overlaps;
  if (shape.GetType() == b2Shape::e_circle) {
    const auto& circle = static_cast<const b2CircleShape&>(shape);
    // Touching counts: radii 1 and 0.5 give a reach of 1.5, and centres 1.5 apart pass as 2.25 <=
    // 2.25.
    const float reach = circle_.m_radius + circle.m_radius;
    overlaps = b2DistanceSquared(b2Mul(pose, circle.m_p), circle_.m_p) <= reach * reach;
  } else {
    // The circle's centre is already in world coordinates, so its own transform is the identity.
    overlaps = b2TestOverlap(&circle_, 0, &shape, 0, b2Transform(b2Vec2_zero, b2Rot(0)), pose);
  }
  if (overlaps) hits_.push_back(ContactRecorder::ColliderOf(*fixture));
  return true;
}

float NearestRayHit::ReportFixture(b2Fixture* hit, const b2Vec2& hitPoint, const b2Vec2& hitNormal,
                                   float hitFraction) {
  if (!filter_.Accepts(*hit)) return -1;  // look past it
  collider = ContactRecorder::ColliderOf(*hit);
  point = hitPoint;
  normal = hitNormal;
  fraction = hitFraction;
  return hitFraction;  // only nearer hits from here on
}

}  // namespace engine
