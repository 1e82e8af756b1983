#pragma once

#include <initializer_list>
#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Renderer.h"

namespace engine {

// A polyline of constant width through points given in world space or in
// the object's local space (then it moves with the object).
class LineRenderer final : public Renderer {
  ENGINE_COMPONENT(LineRenderer)

 public:
  std::vector<glm::vec3> positions;
  bool useWorldSpace = true;
  float width = 0.1f;
  bool loop = false;  // joins the last point back to the first

  size_t PositionCount() const { return positions.size(); }
  // Into the points' own room: a line moved every frame allocates nothing.
  void SetPositions(std::initializer_list<glm::vec3> points) { positions.assign(points); }
  void SetPosition(size_t index, const glm::vec3& point) { positions.at(index) = point; }
  // The points where they are drawn.
  std::vector<glm::vec3> WorldPositions() const;

  void Reflect(Reflector& r) override;
};

}  // namespace engine
