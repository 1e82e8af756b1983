#pragma once

#include <glm/glm.hpp>

namespace engine {

// An axis-aligned rectangle: its bottom-left corner and its size.
struct UiRect {
  glm::vec2 min{0};
  glm::vec2 size{0};

  glm::vec2 Max() const { return min + size; }
  glm::vec2 Center() const { return min + size * 0.5f; }
  // The point at `normalized` across the rectangle: (0, 0) bottom-left, (1, 1) top-right.
  glm::vec2 PointAt(glm::vec2 normalized) const { return min + size * normalized; }
  bool Contains(glm::vec2 point) const {
    const glm::vec2 max = Max();
    return point.x >= min.x && point.y >= min.y && point.x <= max.x && point.y <= max.y;
  }
};

}  // namespace engine
