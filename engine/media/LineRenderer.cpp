/*
 * Returns a line's points in world space, as a new vector on each call, and reflects its own
 * fields before those ReflectRenderer adds.
 */
#include "engine/media/LineRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<glm::vec3> world;
  world.reserve(positions.size());
  for (const glm::vec3& p : positions) world.push_back(GetTransform().TransformPoint(p));
  return world;
}

void LineRenderer::Reflect(Reflector& r) {
  r.Field("positions", positions);
  r.Field("useWorldSpace", useWorldSpace);
  r.Field("width", width);
  r.Field("loop", loop);
  ReflectRenderer(r);
}

}  // namespace engine
