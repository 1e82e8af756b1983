#pragma once

#include <cstdint>

namespace engine {

// The current World's frame clock. Every frame is 1/60 s of unscaled time;
// scaled time is that times the time scale. Inside a fixed step, DeltaTime
// is the step.
class Time {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  static constexpr float kFixedStep = 0.02f;

  static float DeltaTime();
  static float UnscaledDeltaTime();
  static double GameTime();
  static double UnscaledTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float FixedDeltaTime() { return kFixedStep; }
  static uint64_t FrameCount();
  static int32_t TargetFrameRate();
  static void SetTargetFrameRate(int32_t framesPerSecond);
  // Frames a window runs for each 1/60 s of real time (at least 1). Every
  // frame stays 1/60 s, so a faster game plays the very same frames, only
  // sooner; the world's own frame never reads it.
  static int32_t PlaySpeed();
  static void SetPlaySpeed(int32_t framesPerFrame);
  // Real seconds between the last two frames a window showed; 0 when none
  // shows (headless). For a frames-per-second label only: play never reads it.
  static double ShownFrameSeconds();
  static void SetShownFrameSeconds(double seconds);

 private:
  friend class World;
  struct State {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    double gameTime = 0;
    double unscaledTime = 0;
    float timeScale = 1;
    uint64_t frameCount = 0;
    int32_t targetFrameRate = 60;
    int32_t playSpeed = 1;
    double shownFrameSeconds = 0;
    bool inFixedStep = false;
  };
  static State& Mutable();
};

}  // namespace engine
