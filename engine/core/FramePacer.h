#pragma once

#include <cstdint>

namespace engine {

// How many 1/60 s game frames a shown frame runs: as many as the real time
// since the last one calls for, times the speed. Time left over is owed to
// the next shown frame; beyond a quarter of a second (times the speed) it is
// dropped, so a stall (a dragged window, a debugger) does not make the game
// race to catch up.
class FramePacer {
 public:
  static constexpr double kMostOwedSeconds = 0.25;

  uint64_t Steps(double realSeconds, double speed);

 private:
  double owed_ = 0;
};

}  // namespace engine
