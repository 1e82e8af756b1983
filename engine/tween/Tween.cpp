/*
 * Makes tweens and tunes them through handles. The makers here end in Run, which takes a slot in
 * the current world's Tweens and fills its TweenState; the handle keeps only the slot and
 * generation. The options, Kill and IsActive look the state up again through Live, so a handle
 * left over from a finished tween or an earlier world does nothing.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/CatmullRomPath.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Refuses NaN, infinities and negative values; 0 is allowed.
float CheckedSeconds(float seconds, const char* what) {
  if (!std::isfinite(seconds) || seconds < 0) {
    throw std::invalid_argument(std::string("a tween's ") + what + " must be a number of seconds of 0 or more, got " +
                                std::to_string(seconds));
  }
  return seconds;
}

// The accessors are template arguments, so the lambdas capture only the target's reference and
// stay small. That reference is valid only while the target lives.
template <auto Getter, auto Setter>
Tween TransformTween(Transform& target, const glm::vec3& to, float seconds) {
  return Tween::To<glm::vec3>(
      target, [&target] { return (target.*Getter)(); }, [&target](glm::vec3 value) { (target.*Setter)(value); }, to,
      seconds);
}

}  // namespace

Tween Tween::Move(Transform& target, const glm::vec3& to, float seconds) {
  return TransformTween<&Transform::Position, &Transform::SetPosition>(target, to, seconds);
}

Tween Tween::LocalMove(Transform& target, const glm::vec3& to, float seconds) {
  return TransformTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(target, to, seconds);
}

Tween Tween::Scale(Transform& target, const glm::vec3& to, float seconds) {
  return TransformTween<&Transform::LocalScale, &Transform::SetLocalScale>(target, to, seconds);
}

Tween Tween::Scale(Transform& target, float uniformScale, float seconds) {
  return Scale(target, glm::vec3(uniformScale), seconds);
}

Tween Tween::LocalPath(Transform& target, std::vector<glm::vec3> points, float seconds, int resolution) {
  // Built now, so a bad path fails here; the target's position joins it
  // when the tween begins.
  CatmullRomPath checked(std::move(points), resolution);
  // Captures the points with repeats already merged. The second path is built when the tween
  // begins, and merges the target's position too if it already stands at the first point.
  return Run(target, seconds, [&target, points = checked.Points(), resolution] {
    std::vector<glm::vec3> through{target.LocalPosition()};
    through.insert(through.end(), points.begin(), points.end());
    return [&target, path = CatmullRomPath(std::move(through), resolution)](float eased) {
      target.SetLocalPosition(path.At(eased));
    };
  });
}

Tween Tween::Run(const Object& target, float seconds, TweenStart start) {
  // Checked before a slot is taken, so a bad duration throws without leaving a half-filled state
  // behind.
  const double duration = CheckedSeconds(seconds, "duration");
  Tweens& tweens = World::Current().GetSubsystem<Tweens>();
  const uint32_t slot = tweens.Add();
  TweenState& state = *tweens.Find(slot);
  // Kept as a handle, not a pointer, so that a destroyed target can be noticed.
  state.target = target.GetHandle();
  state.duration = duration;
  state.start = std::move(start);
  return Tween(slot, state.generation);
}

// The generation tells this handle's tween from another in the same slot: a handle of generation 1
// gets null from a state of generation 2.
TweenState* Tween::Live() const {
  if (generation_ == 0 || !World::Exists()) return nullptr;
  TweenState* state = World::Current().GetSubsystem<Tweens>().Find(slot_);
  return state && state->generation == generation_ ? state : nullptr;
}

size_t Tween::Kill(const Object& target) { return World::Current().GetSubsystem<Tweens>().Kill(target); }

Tween Tween::SetEase(Ease ease) {
  if (TweenState* state = Live()) state->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) {
  // Checked even for an empty handle, so a bad delay throws whether or not the tween is alive.
  CheckedSeconds(seconds, "delay");
  // A state that has its step has begun, and its delay is behind it.
  if (TweenState* state = Live(); state && !state->step) state->delay = seconds;
  return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) {
  if (TweenState* state = Live()) state->ignoreTimeScale = ignore;
  return *this;
}

Tween Tween::SetLoops(int32_t count, LoopMode mode) {
  // Rejects 0 and anything below -1.
  if (count < 1 && count != -1) {
    throw std::invalid_argument("a tween's loop count must be 1 or more, or -1 for ever, got " +
                                std::to_string(count));
  }
  if (TweenState* state = Live()) {
    state->loops = count;
    state->loopMode = mode;
  }
  return *this;
}

Tween Tween::OnComplete(TweenCallback onComplete) {
  // A tween already finished or killed takes no new callback.
  if (TweenState* state = Live(); state && !state->finished) state->onComplete = std::move(onComplete);
  return *this;
}

void Tween::Kill() {
  // Only marks the state, which stays in its slot for now; IsActive therefore tests the flag as
  // well as Live.
  if (TweenState* state = Live()) state->finished = true;
}

bool Tween::IsActive() const {
  TweenState* state = Live();
  return state && !state->finished && Object::Resolve(state->target);
}

}  // namespace engine
