/*
 * Walks the points once, placing a pair of vertices half a width to either side of the line at
 * each, then joins neighbouring pairs with quads. The sideways direction carries over from point
 * to point.
 */
#include "engine/render/LineRibbon.h"

namespace engine {
namespace {

glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : fallback;
}

}  // namespace

MeshData BuildLineRibbon(const std::vector<glm::vec3>& points, float width, bool loop, const glm::vec3& eye) {
  MeshData ribbon;
  std::vector<glm::vec3> path = points;
  if (loop && path.size() > 2) path.push_back(path.front());
  if (path.size() < 2 || width <= 0) return ribbon;
  float along = 0;
  glm::vec3 lastSide(1, 0, 0);
  for (size_t i = 0; i < path.size(); ++i) {
    if (i > 0) along += glm::distance(path[i], path[i - 1]);
    const glm::vec3 before = i > 0 ? path[i] - path[i - 1] : path[1] - path[0];
    const glm::vec3 after = i + 1 < path.size() ? path[i + 1] - path[i] : before;
    // The joint's direction averages the segments on both sides; where the line doubles back and
    // they cancel, the incoming one is used.
    const glm::vec3 tangent = SafeNormalize(SafeNormalize(before, after) + SafeNormalize(after, before), before);
    // A line pointing straight at the eye has no sideways direction, so the last one stays.
    lastSide = SafeNormalize(glm::cross(tangent, eye - path[i]), lastSide);
    const glm::vec3 offset = lastSide * (width * 0.5f);
    // At width 0.5, a point 2 units along gets u = 4.
    const float u = along / width;
    ribbon.Add(path[i] - offset, {u, 0});
    ribbon.Add(path[i] + offset, {u, 1});
  }
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(path.size()); ++i) {
    const uint32_t a = i * 2;
    ribbon.Quad(a, a + 2, a + 3, a + 1);
  }
  return ribbon;
}

}  // namespace engine
