#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"

namespace engine {

// The pictures a sprite can draw by itself, white on transparent, to be
// tinted by the image's colour.
enum class SpriteShape : int32_t { None, RoundedRect, Circle, Ring, Star, Arrow };
template <>
struct EnumNames<SpriteShape> {
  static constexpr std::string_view names[] = {"None", "RoundedRect", "Circle", "Ring", "Star", "Arrow"};
};

// A shape and its measures, in pixels of the sprite.
struct SpriteShapeParams {
  SpriteShape shape = SpriteShape::None;
  glm::vec2 size{0};
  float cornerRadius = 0;  // RoundedRect
  float thickness = 0;     // Ring's band; Arrow's shaft width
  int32_t points = 5;      // Star
  float innerRatio = 0.5f; // Star: inner radius over outer radius
};

// Signed distance in pixels from `point` (sprite pixels, origin bottom-left)
// to the shape's edge: negative inside.
float SpriteShapeDistance(const SpriteShapeParams& params, glm::vec2 point);
// How much of the pixel at `point` the shape covers, in [0, 1] (smoothed
// across one pixel at the edge).
float SpriteShapeCoverage(const SpriteShapeParams& params, glm::vec2 point);
// RGBA8, bottom row first, `size` rounded up to whole pixels.
std::vector<uint8_t> RasterizeSpriteShape(const SpriteShapeParams& params);

}  // namespace engine
