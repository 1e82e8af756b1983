#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

Letterbox Letterbox::Fit(glm::ivec2 window, float widestAspect) {
  if (widestAspect <= 0 || window.y <= 0 || static_cast<float>(window.x) <= widestAspect * static_cast<float>(window.y)) {
    return {{0, 0}, window};
  }
  const int32_t width = std::max(1, static_cast<int32_t>(std::lround(widestAspect * static_cast<float>(window.y))));
  return {{(window.x - width) / 2, 0}, {width, window.y}};
}

std::vector<uint8_t> Letterbox::InWindow(const std::vector<uint8_t>& frame, glm::ivec2 window) const {
  std::vector<uint8_t> picture(static_cast<size_t>(window.x) * window.y * 4, 0);
  for (size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
  if (frame.size() != static_cast<size_t>(size.x) * size.y * 4) return picture;
  // The offset counts from the bottom; the rows go from the top.
  const int32_t top = window.y - offset.y - size.y;
  for (int32_t y = 0; y < size.y; ++y) {
    const int32_t row = top + y;
    if (row < 0 || row >= window.y) continue;
    std::memcpy(&picture[(static_cast<size_t>(row) * window.x + offset.x) * 4], &frame[static_cast<size_t>(y) * size.x * 4],
                static_cast<size_t>(size.x) * 4);
  }
  return picture;
}

}  // namespace engine
