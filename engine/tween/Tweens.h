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
// Each tween's state has a slot of its own while it runs; a finished one is
// made over for a later tween, so the lists only grow at a new peak.
class Tweens final : public Subsystem {
 public:
  Tweens();
  void AfterRoutines() override;

  // A fresh tween, running from this frame on (from the next, when made
  // during the pass); returns its slot.
  uint32_t Add();
  TweenState* Find(uint32_t slot) const { return slot < states_.size() ? states_[slot].get() : nullptr; }
  // Ends every tween made on `target` without completing it; returns how
  // many were running.
  size_t Kill(const Object& target);
  size_t ActiveCount() const;

 private:
  // Moves one tween by a frame; true when it has just completed.
  static bool Advance(TweenState& tween);
  void RemoveFinished();

  // States made with the world, so that a screen of cards popping up at
  // once (a few tweens each) makes none.
  static constexpr size_t kTweenRoom = 64;
  std::vector<std::unique_ptr<TweenState>> states_;  // by slot, every one ever made
  std::vector<uint32_t> spare_;                      // slots free to be made over
  std::vector<uint32_t> running_;
  std::vector<uint32_t> added_;  // made while running_ was being walked
  bool walking_ = false;
};

}  // namespace engine
