#pragma once

#include <algorithm>
#include <cstdint>

namespace sim {

// The mean and the worst of a run of frame times.
class FrameCost {
 public:
  void Add(double seconds) {
    ++frames_;
    total_ += seconds;
    worst_ = std::max(worst_, seconds);
  }
  uint64_t Frames() const { return frames_; }
  double MeanMs() const { return frames_ ? total_ / static_cast<double>(frames_) * 1000 : 0; }
  double WorstMs() const { return worst_ * 1000; }

 private:
  uint64_t frames_ = 0;
  double total_ = 0;
  double worst_ = 0;
};

}  // namespace sim
