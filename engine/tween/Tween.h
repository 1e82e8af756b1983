#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenState.h"

namespace engine {

class Transform;

// A value a tween can go between: float, glm::vec2, vec3, vec4.
template <class V>
concept Tweenable = requires(V a, V b, float t) {
  { a * (1 - t) + b * t } -> std::convertible_to<V>;
};
// A UI element placed by an anchored position (a RectTransform).
template <class T>
concept AnchoredTarget = std::derived_from<T, Object> && requires(T& target, glm::vec2 position) {
  { target.AnchoredPosition() } -> std::convertible_to<glm::vec2>;
  target.SetAnchoredPosition(position);
};
// Something that fades (an Image, a CanvasGroup).
template <class T>
concept FadeTarget = std::derived_from<T, Object> && requires(T& target, float alpha) {
  { target.Alpha() } -> std::convertible_to<float>;
  target.SetAlpha(alpha);
};

// A handle to a tween: a value going from where it stands to where it is
// sent over some seconds. The tween starts at once and runs on its own; the
// handle only tunes it, and does nothing once the tween is over.
//   Tween::Scale(bar, 1.0f, 0.18f).SetEase(Ease::OutCirc);
//   Tween::LocalMove(crystal, {0, 0, 0}, 0.3f).OnComplete([&] { ... });
//
// Every tween has a target, the object whose value it moves: Kill(target)
// ends all of them, and a destroyed target ends them quietly. The start
// value is read when the tween begins, after its delay. By default a tween
// eases OutQuad, in scaled time, once.
class Tween {
 public:
  // An empty handle, for a tween not yet made.
  Tween() = default;

  // Transform tweens: world position, local position, local scale.
  static Tween Move(Transform& target, const glm::vec3& to, float seconds);
  static Tween LocalMove(Transform& target, const glm::vec3& to, float seconds);
  static Tween Scale(Transform& target, const glm::vec3& to, float seconds);
  static Tween Scale(Transform& target, float uniformScale, float seconds);
  // The local position along a Catmull-Rom curve from where the target
  // stands through each point, at constant speed; `resolution` samples per
  // segment measure the curve.
  static Tween LocalPath(Transform& target, std::vector<glm::vec3> points, float seconds, int resolution = 10);

  // Any value read by a getter and written by a setter. The two may reach
  // only what lives as long as `target`, and are kept inside the tween (a
  // few pointers' worth of captures).
  template <Tweenable V, std::invocable Getter, std::invocable<V> Setter>
  static Tween To(const Object& target, Getter getter, Setter setter, std::type_identity_t<V> to, float seconds) {
    return Run(target, seconds, [getter, setter, to]() -> TweenStep {
      return [setter, from = static_cast<V>(getter()), to](float eased) { setter(Interpolate(from, to, eased)); };
    });
  }
  // A value from `from` to `to`, handed to `setter` at every step.
  template <Tweenable V, std::invocable<V> Setter>
  static Tween Value(const Object& target, V from, std::type_identity_t<V> to, float seconds, Setter setter) {
    return To<V>(target, [from] { return from; }, setter, to, seconds);
  }

  // UI tweens, for any element with the right members.
  template <AnchoredTarget T>
  static Tween AnchorPos(T& target, const glm::vec2& to, float seconds) {
    return To<glm::vec2>(
        target, [&target] { return glm::vec2(target.AnchoredPosition()); },
        [&target](glm::vec2 position) { target.SetAnchoredPosition(position); }, to, seconds);
  }
  // Only the anchored y moves; x stays whatever it is at each step.
  template <AnchoredTarget T>
  static Tween AnchorPosY(T& target, float y, float seconds) {
    return To<float>(
        target, [&target] { return glm::vec2(target.AnchoredPosition()).y; },
        [&target](float value) { target.SetAnchoredPosition({glm::vec2(target.AnchoredPosition()).x, value}); }, y,
        seconds);
  }
  template <FadeTarget T>
  static Tween Fade(T& target, float alpha, float seconds) {
    return To<float>(
        target, [&target] { return static_cast<float>(target.Alpha()); },
        [&target](float value) { target.SetAlpha(value); }, alpha, seconds);
  }

  // The general form the others are built on: `start` is called when the
  // tween begins and returns the step that writes each frame's value.
  static Tween Run(const Object& target, float seconds, TweenStart start);

  // Ends every tween on `target` without completing it (no callbacks);
  // returns how many were running.
  static size_t Kill(const Object& target);

  // Options; each returns the handle, so they chain. Set them as the tween
  // is made: a delay set once the tween has begun does nothing.
  Tween SetEase(Ease ease);
  Tween SetDelay(float seconds);
  // Runs on unscaled time: on through a pause (time scale 0) and at full
  // speed in slow motion.
  Tween SetIgnoreTimeScale(bool ignore = true);
  // `count` runs in all, or -1 for ever; the completion callback follows
  // the last run.
  Tween SetLoops(int32_t count, LoopMode mode = LoopMode::Restart);
  // Called once, after the last step; never for a killed tween.
  Tween OnComplete(TweenCallback onComplete);

  // Ends this tween where it stands, without its callback.
  void Kill();
  // Made and neither completed, killed nor left by its target.
  bool IsActive() const;

 private:
  explicit Tween(uint32_t slot, uint32_t generation) : slot_(slot), generation_(generation) {}
  // The tween this handle was made for, while it runs in the current world.
  TweenState* Live() const;

  template <class V>
  static V Interpolate(const V& from, const V& to, float t) {
    return from * (1 - t) + to * t;  // exactly `to` at t = 1
  }

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;  // states start at 1, so an empty handle finds none
};

}  // namespace engine
