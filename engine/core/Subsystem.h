#pragma once

#include <vector>

#include "engine/core/Input.h"

namespace engine {

// An engine service that takes part in the frame: the UI's input routing,
// physics, tweens, drawing. Called in ascending Order() within each phase.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  virtual int Order() const { return 0; }
  // Phase 1, before any fixed step.
  virtual void ProcessInput(const std::vector<InputEvent>&) {}
  // Phase 2, after each FixedUpdate pass.
  virtual void FixedStep(float) {}
  // Phase 4, after timed routines and delayed calls.
  virtual void AfterRoutines() {}
  // Phase 6.
  virtual void Draw() {}
  // After a scene's objects are gone and before the next is built.
  virtual void OnSceneUnloaded() {}
};

}  // namespace engine
