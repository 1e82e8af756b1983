#pragma once

#include <algorithm>
#include <cstdint>
#include <ctime>

namespace sim {

// The mean and the worst of a run of frame times.
class FrameCost {
 public:
  // The CPU time this thread has used: on a machine shared with other work a
  // frame's cost, where the wall clock would also count the waits for a core.
  static double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
  }

  void Add(double seconds) {
    ++frames_;
    total_ += seconds;
    worst_ = std::max(worst_, seconds);
  }
  uint64_t Frames() const { return frames_; }
  double MeanMs() const { return frames_ ? total_ / static_cast<double>(frames_) * 1000 : 0; }
  double WorstMs() const { return worst_ * 1000; }
  // How much faster than a player sees them the frames ran, each 1/60 s of the game.
  double TimesRealTime() const { return total_ > 0 ? static_cast<double>(frames_) / 60.0 / total_ : 0; }

 private:
  uint64_t frames_ = 0;
  double total_ = 0;
  double worst_ = 0;
};

}  // namespace sim
