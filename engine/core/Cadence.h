#pragma once

#include "engine/core/Routine.h"

namespace engine {

// The beat of a repeating routine (a gun, a bite, a damage round). A plain
// Wait ends on the first frame at or after its time and the next one counts
// from that frame, so every beat loses part of a frame and the rate depends
// on the frame rate. A cadence counts each wait from the previous due time
// instead, so the mean interval is exact at any frame rate.
//   Cadence beat;
//   for (;;) { Fire(); co_await beat.Next(interval); }
class Cadence {
 public:
  // The first beat is now.
  Cadence();

  // Waits until one `interval` of scaled time past the previous due time. A
  // beat more than one interval behind (the routine was held up elsewhere)
  // starts over from now rather than catching up in a burst.
  WaitAwaiter Next(double interval);
  double Due() const { return due_; }

 private:
  double due_;
};

}  // namespace engine
