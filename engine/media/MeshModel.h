#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"

namespace engine {

// A small flat-shaded mesh made by hand in data: corner positions and
// triangles as index triples, wound counter-clockwise seen from outside.
class MeshModel final : public DataAsset {
  ENGINE_ASSET(MeshModel)

 public:
  std::vector<glm::vec3> vertices;
  std::vector<int32_t> triangles;

  size_t TriangleCount() const { return triangles.size() / 3; }
  // The smallest box holding every vertex: {min, max}.
  std::pair<glm::vec3, glm::vec3> Bounds() const;

  void Reflect(Reflector& r) override;
  // Rejects a mesh without whole triangles or with an index past the vertices.
  void OnLoaded() override;
};

}  // namespace engine
