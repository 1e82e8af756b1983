#pragma once

#include <cstdint>

namespace engine {

// How a tween's progress maps to its value: In starts slow, Out ends slow,
// InOut does both; Back overshoots a little past its ends.
enum class Ease : int32_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InCirc,
  OutCirc,
  InOutCirc,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
};

// The eased value of progress t in [0, 1]; exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t);

}  // namespace engine
