#pragma once

#include <optional>

#include <glm/glm.hpp>

namespace engine {

// Places rectangles in rows across a fixed area, left to right, a new row
// when one is full. Good enough for a few dozen UI sprites.
class ShelfPacker {
 public:
  explicit ShelfPacker(glm::ivec2 area) : area_(area) {}

  // The bottom-left corner given to a `size` block; nothing when it does not fit.
  std::optional<glm::ivec2> Place(glm::ivec2 size);

 private:
  glm::ivec2 area_;
  glm::ivec2 cursor_{0};
  int rowHeight_ = 0;
};

}  // namespace engine
