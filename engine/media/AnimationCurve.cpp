/*
 * Computes a value over time from keys that must stay in time order, because Evaluate hands them
 * to Bracket to find the segment around a time. The constructor, AddKey and Reflect therefore sort
 * after changing them.
 */
#include "engine/media/AnimationCurve.h"

#include "engine/media/TimedKeys.h"

namespace engine {

void Keyframe::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("value", value);
  r.Field("inTangent", inTangent);
  r.Field("outTangent", outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { SortByTime(keys_); }

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({Keyframe{0, value, 0, 0}}); }

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1) {
  // Equal times would divide by zero, so they get a flat slope.
  const float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
  return AnimationCurve({Keyframe{time0, value0, slope, slope}, Keyframe{time1, value1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  const auto [keys, s] = Bracket(keys_, time);
  const Keyframe& a = *keys.first;
  const Keyframe& b = *keys.second;
  if (&a == &b) return a.value;
  const float span = b.time - a.time;
  const float s2 = s * s;
  const float s3 = s2 * s;
  // Hermite basis; the tangents are slopes per unit of time, so scale by the span.
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // From (0, 0) to (2, 4) with slopes of 2, s = 0.5 gives 0 + 0.125*2*2 + 0.5*4 - 0.125*2*2 = 2,
  // the line's midpoint.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

void AnimationCurve::AddKey(const Keyframe& key) {
  keys_.push_back(key);
  SortByTime(keys_);
}

void AnimationCurve::Reflect(Reflector& r) {
  r.Field("keys", keys_);
  SortByTime(keys_);
}

}  // namespace engine
