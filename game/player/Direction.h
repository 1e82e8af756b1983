#pragma once

#include <glm/glm.hpp>

namespace game {

// A direction of unit length, or the zero vector when `v` is too short to
// point anywhere (1e-5 or less), as aims and hits expect.
inline glm::vec3 NormalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0);
}

}  // namespace game
