/*
 * Hands out spots from a cursor that never returns to earlier rows.
 */
#include "engine/render/ShelfPacker.h"

#include <algorithm>

namespace engine {

std::optional<glm::ivec2> ShelfPacker::Place(glm::ivec2 size) {
  if (size.x > area_.x) return std::nullopt;
  if (cursor_.x + size.x > area_.x) {
    // The new row clears the tallest block: heights 10 and 30 move it up 30.
    cursor_ = {0, cursor_.y + rowHeight_};
    rowHeight_ = 0;
  }
  if (cursor_.y + size.y > area_.y) return std::nullopt;
  const glm::ivec2 placed = cursor_;
  cursor_.x += size.x;
  rowHeight_ = std::max(rowHeight_, size.y);
  return placed;
}

}  // namespace engine
