#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

// A smooth curve through a list of points, walked at constant speed.
// Each segment between two points is sampled `resolution` times to measure
// its length, so equal steps of progress cover equal distances.
class CatmullRomPath {
 public:
  // Needs at least one point and a resolution of at least 1; repeated
  // points are merged.
  CatmullRomPath(std::vector<glm::vec3> points, int resolution);

  // The point a fraction `progress` of the length along the curve; the
  // first point at 0 and the last at 1, exactly.
  glm::vec3 At(float progress) const;
  float Length() const { return lengths_.back(); }
  const std::vector<glm::vec3>& Points() const { return points_; }

 private:
  glm::vec3 OnSegment(size_t segment, float u) const;

  std::vector<glm::vec3> points_;
  size_t resolution_;  // checked to be at least 1
  std::vector<float> lengths_;  // distance along the curve at each sample
};

}  // namespace engine
