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
    bool inFixedStep = false;
  };
  static State& Mutable();
};

}  // namespace engine
