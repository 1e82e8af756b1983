#pragma once

#include <glm/glm.hpp>

namespace game {

// The base's energy dome as the base sees it: a ripple where it is hit,
// wearing the dome by `damage` hit points.
class ShieldHitTarget {
 public:
  virtual ~ShieldHitTarget() = default;
  virtual void GetHit(const glm::vec3& hitPosition, const glm::vec3& hitDirection, float hitSize, float damage) = 0;
};

}  // namespace game
