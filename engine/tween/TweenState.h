#pragma once

#include <cstdint>

#include "engine/core/InlineFunction.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// Writes what a tween shows at an eased progress (0 at the start, 1 at the
// end; Back eases go a little beyond).
using TweenStep = InlineFunction<void(float eased)>;
// Reads the start value when the tween begins, after its delay, and returns
// the step that goes from there.
using TweenStart = InlineFunction<TweenStep()>;
using TweenCallback = InlineFunction<void()>;

// What a looping tween does at the end of each run.
enum class LoopMode : int32_t {
  Restart,  // jumps back to the start
  Yoyo,     // runs back to the start, then forth again
};

// One running tween, owned by the Tweens subsystem and reached through
// Tween handles. Its callables live inside it, and a finished one is made
// over for the next tween, so a tween costs no allocation.
struct TweenState {
  Handle target;
  TweenStart start;
  TweenStep step;  // set when the tween begins
  TweenCallback onComplete;
  double duration = 0;
  double delay = 0;    // still to wait before beginning
  double elapsed = 0;  // into the current run
  Ease ease = Ease::OutQuad;
  bool ignoreTimeScale = false;
  int32_t loops = 1;  // runs in all; -1 runs for ever
  int32_t runsDone = 0;
  LoopMode loopMode = LoopMode::Restart;
  bool finished = false;  // completed, killed or its target gone
  uint32_t generation = 1;  // moves on as the state is made over; a handle to an older one reads empty
};

}  // namespace engine
