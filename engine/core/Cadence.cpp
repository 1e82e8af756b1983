/*
 * Advances a stored due time by whole intervals, so that a late wake does not delay later beats.
 */
#include "engine/core/Cadence.h"

#include "engine/core/Time.h"

namespace engine {

Cadence::Cadence() : due_(Time::GameTime()) {}

WaitAwaiter Cadence::Next(double interval) {
  const double now = Time::GameTime();
  // With a due time of 5 and an interval of 1, a call at 5.02 waits until 6, but one at 6.5 waits
  // until 7.5.
  if (due_ + interval < now) due_ = now;
  due_ += interval;
  return WaitUntil(due_);
}

}  // namespace engine
