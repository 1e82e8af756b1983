/*
 * Computes a mesh's bounding box and checks its triangle indices after loading.
 */
#include "engine/media/MeshModel.h"

#include <stdexcept>
#include <string>

namespace engine {

std::pair<glm::vec3, glm::vec3> MeshModel::Bounds() const {
  if (vertices.empty()) return {glm::vec3(0), glm::vec3(0)};
  // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
  glm::vec3 low = vertices.front(), high = vertices.front();
  for (const glm::vec3& v : vertices) {
    low = glm::min(low, v);
    high = glm::max(high, v);
  }
  return {low, high};
}

void MeshModel::Reflect(Reflector& r) {
  r.Field("vertices", vertices);
  r.Field("triangles", triangles);
}

void MeshModel::OnLoaded() {
  if (triangles.empty() || triangles.size() % 3 != 0) {
    throw std::invalid_argument("triangles: expected index triples (a non-empty count divisible by 3), got " +
                                std::to_string(triangles.size()) + " indices");
  }
  // Without vertices the first index already fails; the signed cast below then makes the upper
  // limit read -1 instead of a huge wrapped number.
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
      throw std::invalid_argument("triangles[" + std::to_string(i) + "]: expected a vertex index from 0 to " +
                                  std::to_string(static_cast<int64_t>(vertices.size()) - 1) + ", got " +
                                  std::to_string(triangles[i]));
    }
  }
}

}  // namespace engine
