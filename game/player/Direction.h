#pragma once

#include <glm/glm.hpp>

namespace game {

// A direction of unit length, or the zero vector when `v` is too short to
// point anywhere (1e-5 or less), as aims and hits expect.
inline glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0);
}

// Ranges in battle are compared as squared distances on the ground (x and z
// only), so a creature on a rise is as near as one beside it.
inline float SqrHorizontalDistance(const glm::vec3& a, const glm::vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return dx * dx + dz * dz;
}

}  // namespace game
