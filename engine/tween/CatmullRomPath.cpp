/*
 * Turns points into a curve that can be walked by distance. The constructor samples each segment
 * through OnSegment and adds up the chords in lengths_, a running total. At looks up the wanted
 * distance in that table, converts it back to a segment and a position within it, and evaluates
 * the curve there.
 */
#include "engine/tween/CatmullRomPath.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

// Merges only neighbours, so a closed path A, B, C, A keeps its last point.
std::vector<glm::vec3> WithoutRepeats(std::vector<glm::vec3> points) {
  constexpr float kSamePoint = 1e-6f;
  auto same = [](const glm::vec3& a, const glm::vec3& b) { return glm::distance(a, b) <= kSamePoint; };
  points.erase(std::unique(points.begin(), points.end(), same), points.end());
  return points;
}

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<glm::vec3> points, int resolution)
    : points_(WithoutRepeats(std::move(points))), resolution_(static_cast<size_t>(resolution)) {
  // Must come before the segment count below, which would wrap around for an empty list.
  if (points_.empty()) throw std::invalid_argument("a tween path needs at least one point");
  if (resolution < 1) {
    throw std::invalid_argument("a tween path's resolution is samples per segment and must be at least 1, got " +
                                std::to_string(resolution));
  }
  const size_t segments = points_.size() - 1;
  // One entry for the start and one per step: 3 points at resolution 10 give 21.
  lengths_.reserve(segments * resolution_ + 1);
  lengths_.push_back(0);
  glm::vec3 previous = points_.front();
  for (size_t segment = 0; segment < segments; ++segment) {
    for (size_t step = 1; step <= resolution_; ++step) {
      const glm::vec3 sample = OnSegment(segment, static_cast<float>(step) / static_cast<float>(resolution_));
      lengths_.push_back(lengths_.back() + glm::distance(previous, sample));
      previous = sample;
    }
  }
}

glm::vec3 CatmullRomPath::At(float progress) const {
  if (lengths_.size() == 1 || progress <= 0) return points_.front();
  if (progress >= 1) return points_.back();
  // Find the samples either side of the wanted distance, then go between
  // them along the curve itself rather than along the straight chord.
  const float distance = progress * Length();
  const auto after = std::upper_bound(lengths_.begin(), lengths_.end(), distance);
  // The clamp keeps both this sample and the next inside the table, even when rounding brings the
  // distance up to the full length.
  const size_t sample = std::clamp<size_t>(static_cast<size_t>(after - lengths_.begin()), 1, lengths_.size() - 1) - 1;
  const float span = lengths_[sample + 1] - lengths_[sample];
  const float within = span > 0 ? (distance - lengths_[sample]) / span : 0;
  // At resolution 10, sample 14 with within 0.5 is segment 1 at u = (4 + 0.5) / 10 = 0.45.
  const size_t segment = sample / resolution_;
  const float u = (static_cast<float>(sample % resolution_) + within) / static_cast<float>(resolution_);
  return OnSegment(segment, u);
}

// The uniform Catmull-Rom form. The end points have no outer neighbour, so
// one is mirrored in: the curve leaves the first point heading for the second.
glm::vec3 CatmullRomPath::OnSegment(size_t segment, float u) const {
  const glm::vec3& p1 = points_[segment];
  const glm::vec3& p2 = points_[segment + 1];
  // With just two points both neighbours are mirrored, the square and cubic terms vanish and the
  // path is a straight line.
  const glm::vec3 p0 = segment > 0 ? points_[segment - 1] : 2.0f * p1 - p2;
  const glm::vec3 p3 = segment + 2 < points_.size() ? points_[segment + 2] : 2.0f * p2 - p1;
  const float u2 = u * u;
  const float u3 = u2 * u;
  // Gives p1 at u = 0 and p2 at u = 1, so neighbouring segments meet at their shared point.
  return 0.5f * (2.0f * p1 + (p2 - p0) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * u3);
}

}  // namespace engine
