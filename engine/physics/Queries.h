#pragma once

#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

namespace engine {

class Collider;

// Which fixtures a query may report.
struct QueryFilter {
  uint32_t layerMask = ~0u;
  bool triggers = true;
  // No object has changed its layer since the fixtures' were compared with
  // theirs (Physics' step): a fixture's own layer is its object's.
  bool fixtureLayers = false;
  bool Accepts(const b2Fixture& fixture) const;
  bool Accepts(const Collider& collider, bool isTrigger) const;
};

// The colliders a circle overlaps: the broad phase's candidates, then an
// exact test against each shape.
class OverlapCollector final : public b2QueryCallback {
 public:
  OverlapCollector(const b2Vec2& centre, float radius, QueryFilter filter, std::vector<Collider*>& hits);
  b2AABB Bounds() const;
  bool ReportFixture(b2Fixture* fixture) override;
  const b2CircleShape& Circle() const { return circle_; }
  const QueryFilter& Filter() const { return filter_; }

 private:
  b2CircleShape circle_;
  QueryFilter filter_;
  std::vector<Collider*>& hits_;
};

// The nearest fixture along a ray.
class NearestRayHit final : public b2RayCastCallback {
 public:
  explicit NearestRayHit(QueryFilter filter) : filter_(filter) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

  Collider* collider = nullptr;
  b2Vec2 point{0, 0};
  b2Vec2 normal{0, 0};
  float fraction = 1;

 private:
  QueryFilter filter_;
};

}  // namespace engine
