#pragma once

#include <span>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Where the camera stands so that a set of points is on screen: it keeps its
// angle and moves sideways, up or back (never closer than its own place, and
// back at most `maxPullBack` metres). It moves only as far as the points ask,
// out at once, and back toward its own place only after the points have
// asked for less for `holdSeconds`, so a creature at the edge of the set does
// not rock the view.
class CameraFraming {
 public:
  // The part of the screen the points are kept in, in -1..1 each way.
  struct Band {
    float left = -1, right = 1, bottom = -1, top = 1;
  };
  struct Lens {
    glm::quat rotation{1, 0, 0, 0};
    float tanHalfHeight = 0.577f;  // of the vertical field of view
    float aspect = 9.0f / 16;
  };

  CameraFraming() = default;
  CameraFraming(Band band, float maxPullBack, float holdSeconds)
      : _band(band), _maxPullBack(maxPullBack), _holdSeconds(holdSeconds) {}

  // The camera's move in world space from `eye`, its own place, framing
  // `points` and `keep` (the soldier); `keep` wins when not all fit. With no
  // points it goes back to its own place in time.
  glm::vec3 Update(const Lens& lens, const glm::vec3& eye, std::span<const glm::vec3> points,
                   std::span<const glm::vec3> keep, float deltaTime);

 private:
  struct Range {
    float low, high;
  };
  struct View {
    const Lens& lens;
    glm::vec3 eye;
  };
  // The sideways (axis 0) or upward (axis 1) moves that show every point
  // with the camera `forward` metres ahead of its own place; empty when
  // low > high.
  Range Moves(const View& view, int axis, float forward, std::span<const glm::vec3> a,
              std::span<const glm::vec3> b = {}) const;
  // The farthest ahead the camera may stand and still show every point.
  float MostForward(const View& view, std::span<const glm::vec3> a, std::span<const glm::vec3> b) const;

  Band _band;
  float _maxPullBack = 0;
  float _holdSeconds = 0;
  glm::vec3 _move{0};  // in the camera's axes: right, up, forward
  float _calmSeconds = 0;
};

}  // namespace game
