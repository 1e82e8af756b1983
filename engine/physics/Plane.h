#pragma once

#include <cmath>

#include <box2d/box2d.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Between the game's 3D space and Box2D's plane: Box2D x is world x and
// Box2D y is world z. Box2D turns counter-clockwise from x towards y, that
// is from x towards z, which is a negative turn about world +y.
namespace engine::plane {

inline b2Vec2 ToPlane(const glm::vec3& v) { return {v.x, v.z}; }
inline glm::vec3 FromPlane(const b2Vec2& p, float y) { return {p.x, y, p.y}; }

// The heading of a rotation about world +y, in radians.
inline float Yaw(const glm::quat& rotation) {
  const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
  return std::atan2(forward.x, forward.z);
}
inline float ToPlaneAngle(const glm::quat& rotation) { return -Yaw(rotation); }
inline glm::quat YawRotation(float planeAngle) { return glm::angleAxis(-planeAngle, glm::vec3(0, 1, 0)); }

}  // namespace engine::plane
