#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Bytes of that many RGBA pixels; no count here is negative.
size_t RgbaBytes(int64_t pixels) { return static_cast<size_t>(pixels) * 4; }

}  // namespace

Letterbox Letterbox::Fit(glm::ivec2 window, float widestAspect) {
  if (widestAspect <= 0 || window.y <= 0 || static_cast<float>(window.x) <= widestAspect * static_cast<float>(window.y)) {
    return {{0, 0}, window};
  }
  const int32_t width = std::max(1, static_cast<int32_t>(std::lround(widestAspect * static_cast<float>(window.y))));
  return {{(window.x - width) / 2, 0}, {width, window.y}};
}

std::vector<uint8_t> Letterbox::InWindow(const std::vector<uint8_t>& frame, glm::ivec2 window) const {
  std::vector<uint8_t> picture(RgbaBytes(int64_t{window.x} * window.y), 0);
  for (size_t i = 3; i < picture.size(); i += 4) picture[i] = 255;
  if (frame.size() != RgbaBytes(int64_t{size.x} * size.y)) return picture;
  // The offset counts from the bottom; the rows go from the top.
  const int32_t top = window.y - offset.y - size.y;
  for (int32_t y = 0; y < size.y; ++y) {
    const int32_t row = top + y;
    if (row < 0 || row >= window.y) continue;
    std::memcpy(&picture[RgbaBytes(int64_t{row} * window.x + offset.x)], &frame[RgbaBytes(int64_t{y} * size.x)],
                RgbaBytes(size.x));
  }
  return picture;
}

}  // namespace engine
