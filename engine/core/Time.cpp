/*
 * Answers each clock question from the State held by the current World, so the same call reads
 * another clock once another world becomes current. The setters clamp the time scale, play speed
 * and shown frame time, but store the target frame rate unchanged.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

Time::State& Time::Mutable() { return World::Current().time_; }

float Time::DeltaTime() {
  const State& s = Mutable();
  // A fixed step reports 0.02 s whatever the time scale, save that a scale of 0 gives 0.
  return s.inFixedStep ? (s.timeScale > 0 ? kFixedStep : 0.0f) : s.deltaTime;
}
float Time::UnscaledDeltaTime() { return Mutable().unscaledDeltaTime; }
double Time::GameTime() { return Mutable().gameTime; }
double Time::UnscaledTime() { return Mutable().unscaledTime; }
float Time::TimeScale() { return Mutable().timeScale; }
void Time::SetTimeScale(float scale) { Mutable().timeScale = std::max(0.0f, scale); }
uint64_t Time::FrameCount() { return Mutable().frameCount; }
int32_t Time::TargetFrameRate() { return Mutable().targetFrameRate; }
void Time::SetTargetFrameRate(int32_t framesPerSecond) { Mutable().targetFrameRate = framesPerSecond; }
int32_t Time::PlaySpeed() { return Mutable().playSpeed; }
void Time::SetPlaySpeed(int32_t framesPerFrame) { Mutable().playSpeed = std::max(1, framesPerFrame); }
double Time::ShownFrameSeconds() { return Mutable().shownFrameSeconds; }
void Time::SetShownFrameSeconds(double seconds) { Mutable().shownFrameSeconds = std::max(0.0, seconds); }

}  // namespace engine
