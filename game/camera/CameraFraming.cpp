#include "game/camera/CameraFraming.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

namespace {

constexpr float kSettled = 1e-3f;  // metres: a move smaller than this is no move

// The screen band on one axis as slopes: a point at depth z shows inside it
// while its offset on that axis lies between low * z and high * z.
struct Slopes {
  float low, high;
};

// For a camera `forward` metres ahead of its own place and moved `m` on the
// axis, a point q stays inside while q - m lies between the slopes at
// q.z - forward, that is while  q - high q.z + high f <= m <= q - low q.z + low f.
// These are the tightest of those bounds, without the f terms.
struct Bounds {
  float atLeast = -std::numeric_limits<float>::infinity();
  float atMost = std::numeric_limits<float>::infinity();
};

}  // namespace

CameraFraming::Range CameraFraming::Moves(const View& view, int axis, float forward, std::span<const glm::vec3> a,
                                          std::span<const glm::vec3> b) const {
  const float spread = axis == 0 ? view.lens.tanHalfHeight * view.lens.aspect : view.lens.tanHalfHeight;
  const Slopes slopes = axis == 0 ? Slopes{_band.left * spread, _band.right * spread}
                                  : Slopes{_band.bottom * spread, _band.top * spread};
  const glm::quat toCamera = glm::conjugate(view.lens.rotation);
  Bounds bounds;
  for (std::span<const glm::vec3> points : {a, b}) {
    for (const glm::vec3& point : points) {
      const glm::vec3 q = toCamera * (point - view.eye);
      bounds.atLeast = std::max(bounds.atLeast, q[axis] - slopes.high * q.z);
      bounds.atMost = std::min(bounds.atMost, q[axis] - slopes.low * q.z);
    }
  }
  return {bounds.atLeast + slopes.high * forward, bounds.atMost + slopes.low * forward};
}

float CameraFraming::MostForward(const View& view, std::span<const glm::vec3> a, std::span<const glm::vec3> b) const {
  float forward = 0;
  for (int axis : {0, 1}) {
    // The range narrows by (high - low) for each metre ahead.
    const Range atPlace = Moves(view, axis, 0, a, b);
    const Range aMetreOn = Moves(view, axis, 1, a, b);
    const float narrowing = (atPlace.high - atPlace.low) - (aMetreOn.high - aMetreOn.low);
    forward = std::min(forward, (atPlace.high - atPlace.low) / narrowing);
  }
  return forward;
}

glm::vec3 CameraFraming::Update(const Lens& lens, const glm::vec3& eye, std::span<const glm::vec3> points,
                                std::span<const glm::vec3> keep, float deltaTime) {
  const View view{lens, eye};
  const bool framing = !points.empty();
  const bool calm = _calmSeconds >= _holdSeconds;
  bool pushed = false;
  const float needed = framing ? std::max(-_maxPullBack, MostForward(view, points, keep)) : 0;
  if (needed < _move.z - kSettled) {
    _move.z = needed;
    pushed = true;
  } else if (calm) {
    _move.z = needed;
  } else if (framing && _move.z < -kSettled && needed <= _move.z + kSettled) {
    pushed = true;  // the points still ask for all of the pull back: the hold starts over
  }
  // Away from its own place (which frames the soldier by itself), the
  // camera keeps him on screen whatever the points ask, and while it holds.
  const bool away = _move != glm::vec3(0);
  for (int axis : {0, 1}) {
    const float held = calm ? 0 : _move[axis];
    float at = held;
    if (framing) {
      const Range all = Moves(view, axis, _move.z, points, keep);
      at = all.low <= all.high ? std::clamp(held, all.low, all.high) : (all.low + all.high) / 2;
    }
    // Only the points' asking counts as a push: the soldier walking off
    // does not hold the camera away longer.
    if (!calm && std::abs(at - held) > kSettled) pushed = true;
    if (framing || away) {
      const Range soldier = Moves(view, axis, _move.z, keep);
      if (soldier.low <= soldier.high) at = std::clamp(at, soldier.low, soldier.high);
    }
    _move[axis] = at;
  }
  _calmSeconds = pushed ? 0 : _calmSeconds + deltaTime;
  return lens.rotation * _move;
}

}  // namespace game
