/*
 * Works out the ground shadow of a unit box from the world bounds of its eight corners.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>

namespace engine {

std::optional<BlobFootprint> FootprintOf(const glm::mat4& drawMatrix, const glm::vec3& towardsSun, float strength) {
  glm::vec3 low(1e30f), high(-1e30f);
  for (int corner = 0; corner < 8; ++corner) {
    // The corner's three bits pick the sides: 5 is binary 101, giving (0.5, -0.5, 0.5).
    const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
    const glm::vec3 world(drawMatrix * glm::vec4(local, 1));
    low = glm::min(low, world);
    high = glm::max(high, world);
  }
  const glm::vec2 plan(high.x - low.x, high.z - low.z);
  if (plan.x > kLargestCaster || plan.y > kLargestCaster || plan.x <= 0 || plan.y <= 0) return std::nullopt;
  const float bottom = std::max(low.y, 0.0f);
  if (bottom >= kHighestCaster) return std::nullopt;
  const float middle = std::max((low.y + high.y) * 0.5f, 0.0f);
  const glm::vec2 sunInPlan(towardsSun.x, towardsSun.z);
  // The floor keeps a low sun from throwing the spot far off or dividing by zero.
  const float sunHeight = std::max(towardsSun.y, 0.3f);
  BlobFootprint footprint;
  footprint.centre = glm::vec2(low.x + high.x, low.z + high.z) * 0.5f - sunInPlan / sunHeight * middle * 0.5f;
  footprint.radius = plan * 0.72f + 0.12f;
  // Fades evenly with height: a bottom at 1.5 of 3 halves the strength.
  footprint.strength = strength * (1.0f - bottom / kHighestCaster);
  return footprint;
}

}  // namespace engine
