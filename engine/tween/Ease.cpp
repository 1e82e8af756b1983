#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kBack = 1.70158f;  // overshoots by about 10%

float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InExpo(float t) { return t <= 0 ? 0 : std::exp2(10 * t - 10); }
// Written so that t = 1 gives exactly 1. A plain argument rather than a
// float template parameter, which clang before 18 does not take.
float Back(float t, float overshoot) { return t * t * (t + overshoot * (t - 1)); }
float InBack(float t) { return Back(t, kBack); }
// Each half of in-out is only half as long, so it takes a larger overshoot factor.
float InBackHalf(float t) { return Back(t, kBack * 1.525f); }

// The out form is the in form run backwards; in-out is the in form on the
// first half and the out form on the second.
template <float (*In)(float)>
float Out(float t) {
  return 1 - In(1 - t);
}
template <float (*In)(float)>
float InOut(float t) {
  return t < 0.5f ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InQuad(t);
    case Ease::OutQuad: return Out<InQuad>(t);
    case Ease::InOutQuad: return InOut<InQuad>(t);
    case Ease::InCubic: return InCubic(t);
    case Ease::OutCubic: return Out<InCubic>(t);
    case Ease::InOutCubic: return InOut<InCubic>(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return Out<InCirc>(t);
    case Ease::InOutCirc: return InOut<InCirc>(t);
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return Out<InExpo>(t);
    case Ease::InOutExpo: return InOut<InExpo>(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return Out<InBack>(t);
    case Ease::InOutBack: return InOut<InBackHalf>(t);
  }
  return t;
}

}  // namespace engine
