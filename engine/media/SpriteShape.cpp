/*
 * Draws shapes from signed distances in pixels, negative inside and positive outside.
 * SpriteShapeDistance picks the formula for a shape, SpriteShapeCoverage turns the distance into a
 * soft edge one pixel wide, and RasterizeSpriteShape samples that at each pixel's centre and
 * stores it as alpha. Points are measured from the bottom-left corner with y up, so the first row
 * of the result is the bottom one.
 */
#include "engine/media/SpriteShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

float RoundedBoxDistance(glm::vec2 p, glm::vec2 half, float radius) {
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Measures from a box shrunk by the radius, then takes the radius off again, which rounds the
  // corners. With half sizes of 10 and a radius of 4, the corner (10, 10) gives q = (4, 4) and a
  // distance of 5.66 - 4 = 1.66, outside the shape.
  const glm::vec2 q = glm::abs(p) - half + radius;
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Distance to a closed polygon, negative inside (even-odd rule).
float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& vertices) {
  float nearest = std::numeric_limits<float>::max();
  bool inside = false;
  // j trails i and starts at the last vertex, so the closing edge is included.
  for (size_t i = 0, j = vertices.size() - 1; i < vertices.size(); j = i++) {
    const glm::vec2 a = vertices[j], b = vertices[i];
    const glm::vec2 edge = b - a;
    const float t = std::clamp(glm::dot(p - a, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::length(p - (a + edge * t)));
    // Counts the edges crossed by a ray towards +x; an odd number means inside. The first test
    // also rules out level edges, so the division by b.y - a.y is never by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * edge.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

std::vector<glm::vec2> StarOutline(glm::vec2 centre, float outer, float inner, int32_t points) {
  std::vector<glm::vec2> vertices;
  // Outer and inner corners alternate, so five points make ten vertices, 36 degrees apart.
  const int32_t count = std::max(points, 2) * 2;
  for (int32_t i = 0; i < count; ++i) {
    // The first point stands straight up.
    const float angle = glm::half_pi<float>() + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(count);
    const float radius = i % 2 == 0 ? outer : inner;
    vertices.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return vertices;
}

// An arrow pointing up: a head over the top half, a shaft below it.
std::vector<glm::vec2> ArrowOutline(glm::vec2 size, float shaftWidth) {
  const float mid = size.x * 0.5f;
  // Without a given width the shaft takes 40% of the arrow's: 20 for a width of 50, from x = 15 to
  // 35.
  const float shaft = std::clamp(shaftWidth > 0 ? shaftWidth : size.x * 0.4f, 1.0f, size.x);
  const float neck = size.y * 0.5f;
  return {{mid - shaft * 0.5f, 0},     {mid + shaft * 0.5f, 0}, {mid + shaft * 0.5f, neck}, {size.x, neck},
          {mid, size.y},               {0, neck},               {mid - shaft * 0.5f, neck}};
}

}  // namespace

float SpriteShapeDistance(const SpriteShapeParams& params, glm::vec2 point) {
  const glm::vec2 half = params.size * 0.5f;
  const glm::vec2 fromCentre = point - half;
  const float radius = std::min(half.x, half.y);
  switch (params.shape) {
    case SpriteShape::RoundedRect: return RoundedBoxDistance(fromCentre, half, params.cornerRadius);
    case SpriteShape::Circle: return glm::length(fromCentre) - radius;
    case SpriteShape::Ring: {
      const float band = std::clamp(params.thickness, 0.0f, radius);
      // Distance from the band's middle circle, less half the band: radius 20 and thickness 6 fill
      // from 14 to 20, so the ring grows inward.
      return std::abs(glm::length(fromCentre) - (radius - band * 0.5f)) - band * 0.5f;
    }
    case SpriteShape::Star:
      return PolygonDistance(point, StarOutline(half, radius, radius * params.innerRatio, params.points));
    case SpriteShape::Arrow: return PolygonDistance(point, ArrowOutline(params.size, params.thickness));
    case SpriteShape::None: break;
  }
  // Infinitely far for practical purposes, so the coverage is 0 and nothing shows.
  return std::numeric_limits<float>::max();
}

float SpriteShapeCoverage(const SpriteShapeParams& params, glm::vec2 point) {
  // An edge through the pixel's centre gives 0.5; half a pixel inside gives 1 and half a pixel
  // outside gives 0.
  return std::clamp(0.5f - SpriteShapeDistance(params, point), 0.0f, 1.0f);
}

std::vector<uint8_t> RasterizeSpriteShape(const SpriteShapeParams& params) {
  const int32_t width = static_cast<int32_t>(std::ceil(params.size.x));
  const int32_t height = static_cast<int32_t>(std::ceil(params.size.y));
  // Every byte starts at 255 and only alpha is rewritten, so even clear pixels stay white and
  // filtering brings no dark fringe to the edges.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 255);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const float coverage = SpriteShapeCoverage(params, {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
      pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  return pixels;
}

}  // namespace engine
