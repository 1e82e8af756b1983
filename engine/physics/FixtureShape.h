#pragma once

#include <box2d/box2d.h>

namespace engine {

class Collider;
class Transform;

// Room for the shape of one fixture while it is being made.
struct FixtureShape {
  b2CircleShape circle;
  b2PolygonShape polygon;
  bool isCircle = true;  // which of the two the last Make filled

  // The collider's plan, scaled by its object's transform, in the frame of
  // the body whose object is `bodyTransform`.
  b2Shape& Make(const Collider& collider, const Transform& bodyTransform);
  const b2Shape& Made() const { return isCircle ? static_cast<const b2Shape&>(circle) : polygon; }
};

}  // namespace engine
