#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

// A soft dark ellipse on the ground under something drawn.
struct BlobFootprint {
  glm::vec2 centre{0};  // x, z
  glm::vec2 radius{0};  // along x and z
  float strength = 0;   // 0..1 darkness at the centre
};

// Things wider than this are ground and floors, not casters.
constexpr float kLargestCaster = 8.0f;
// Casters this high above the ground leave no shadow.
constexpr float kHighestCaster = 3.0f;

// The spot under a unit box placed by `drawMatrix`: as wide as its plan,
// nudged away from the sun (`towardsSun`, unit) by its height, fainter the
// higher it floats; nothing for floors and for what is too high.
std::optional<BlobFootprint> FootprintOf(const glm::mat4& drawMatrix, const glm::vec3& towardsSun, float strength);

}  // namespace engine
