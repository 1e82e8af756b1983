#pragma once

#include <vector>

#include "engine/core/Asset.h"

namespace engine {

// One key of a curve: the value at a time and the slopes either side of it.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  void Reflect(Reflector& r);
};

// A value over time through cubic Hermite segments between keys, held at the
// first and last key's value outside them. Usable as a field (size over a
// particle's life) or as a shared data asset.
class AnimationCurve final : public DataAsset {
  ENGINE_ASSET(AnimationCurve)

 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // The same value everywhere.
  static AnimationCurve Constant(float value);
  // A straight line from (time0, value0) to (time1, value1).
  static AnimationCurve Linear(float time0, float value0, float time1, float value1);

  // 0 for a curve without keys.
  float Evaluate(float time) const;

  const std::vector<Keyframe>& Keys() const { return keys_; }
  void AddKey(const Keyframe& key);

  void Reflect(Reflector& r) override;

 private:
  // Ordered by time, whatever order the data lists them in.
  std::vector<Keyframe> keys_;
};

}  // namespace engine
