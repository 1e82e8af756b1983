#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// A sliced sprite's grid across a rectangle: the corners keep their size
// in sprite pixels (one canvas unit each), the edges and centre stretch.
// Borders wider than the rectangle shrink in proportion, so a small panel
// stays rounded rather than turning inside out.
struct NineSliceGrid {
  std::array<float, 4> x{}, y{};    // lines across the rectangle, in its units from its corner
  std::array<float, 4> u{}, v{};    // the same lines across the sprite, 0..1
};

// `border` is left, bottom, right, top in sprite pixels.
NineSliceGrid SliceGrid(glm::vec2 rectSize, glm::vec2 spriteSize, glm::vec4 border);

}  // namespace engine
