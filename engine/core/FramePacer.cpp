#include "engine/core/FramePacer.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

uint64_t FramePacer::Steps(double realSeconds, double speed) {
  owed_ = std::min(owed_ + realSeconds * speed, kMostOwedSeconds * std::max(speed, 1.0));
  // A hair of slack, so a quarter of a second owed is 15 frames, not 14.999.
  const auto steps = static_cast<uint64_t>(owed_ / Time::kFrameSeconds + 1e-4);
  owed_ -= static_cast<double>(steps) * Time::kFrameSeconds;
  return steps;
}

}  // namespace engine
