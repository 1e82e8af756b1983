/*
 * Computes the four grid lines of a sliced sprite, one axis at a time.
 */
#include "engine/render/NineSlice.h"

#include <algorithm>

namespace engine {
namespace {

// The lines along one axis: the two borders, fitted into `length`.
void Axis(float length, float spriteLength, float low, float high, std::array<float, 4>& at, std::array<float, 4>& uv) {
  const float fit = low + high > length && low + high > 0 ? length / (low + high) : 1.0f;
  at = {0, low * fit, length - high * fit, length};
  const float inv = spriteLength > 0 ? 1.0f / spriteLength : 0.0f;
  uv = {0, low * inv, 1 - high * inv, 1};
}

}  // namespace

NineSliceGrid SliceGrid(glm::vec2 rectSize, glm::vec2 spriteSize, glm::vec4 border) {
  NineSliceGrid grid;
  Axis(rectSize.x, spriteSize.x, border.x, border.z, grid.x, grid.u);
  Axis(rectSize.y, spriteSize.y, border.y, border.w, grid.y, grid.v);
  return grid;
}

}  // namespace engine
