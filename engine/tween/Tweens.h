#pragma once

#include <memory>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/tween/TweenState.h"

namespace engine {

// The world's running tweens, advanced once a frame after the timed
// routines, in the order they were made. A tween made during this pass (from
// a completion callback) first moves next frame. A tween whose target has
// been destroyed ends quietly: no more steps and no completion callback.
class Tweens final : public Subsystem {
 public:
  void AfterRoutines() override;

  void Add(std::shared_ptr<TweenState> tween);
  // Ends every tween made on `target` without completing it; returns how
  // many were running.
  size_t Kill(const Object& target);
  size_t ActiveCount() const;

 private:
  // Moves one tween by a frame; true when it has just completed.
  static bool Advance(TweenState& tween);
  void RemoveFinished();

  std::vector<std::shared_ptr<TweenState>> running_;
  std::vector<std::shared_ptr<TweenState>> added_;  // made while running_ was being walked
  bool walking_ = false;
};

}  // namespace engine
