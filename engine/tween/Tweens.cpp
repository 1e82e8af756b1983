/*
 * Keeps tweens in numbered slots and moves them on by one frame per pass. Add takes a slot from
 * spare_ and lists it in running_, or in added_ while a pass is under way; the pass hands each
 * unfinished tween to Advance, then calls the completion callback if the tween has just ended.
 * Ending a tween just marks it finished, and RemoveFinished later resets the state and returns its
 * slot.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times are sums of 1/60 s, so a run ends when it is this close.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

Tweens::Tweens() {
  states_.reserve(kTweenRoom);
  spare_.reserve(kTweenRoom);
  running_.reserve(kTweenRoom);
  added_.reserve(kTweenRoom);
  // The slot is read before the state is pushed, so spare_ holds 0 to 63 in order and Add, taking
  // from the back, hands out 63 first.
  for (size_t i = kTweenRoom; i-- > 0;) {
    spare_.push_back(static_cast<uint32_t>(states_.size()));
    states_.push_back(std::make_unique<TweenState>());
  }
}

void Tweens::AfterRoutines() {
  walking_ = true;
  // A destructor ends the walk, so walking_ is cleared and finished slots are recycled even if a
  // callback throws.
  struct EndWalk {
    Tweens& tweens;
    ~EndWalk() {
      tweens.walking_ = false;
      tweens.RemoveFinished();
    }
  } endWalk{*this};

  for (size_t i = 0; i < running_.size(); ++i) {
    // The reference outlives growth of states_ when a callback adds tweens, because each state is
    // its own heap object.
    TweenState& tween = *states_[running_[i]];
    if (tween.finished || !Advance(tween) || !tween.onComplete) continue;
    // Taken out of the tween, so what it holds goes with the call.
    const TweenCallback onComplete = std::move(tween.onComplete);
    onComplete();
  }
}

bool Tweens::Advance(TweenState& tween) {
  if (!Object::Resolve(tween.target)) {
    tween.finished = true;
    return false;
  }
  double dt = tween.ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (tween.delay > 0) {
    const double waited = std::min(dt, tween.delay);
    tween.delay -= waited;
    // What is left of the frame goes into the run: with 0.010 s of delay left and a 0.016 s frame,
    // the run starts 0.006 s in.
    dt -= waited;
    if (tween.delay > kTimeTolerance) return false;
  }
  if (!tween.step) tween.step = tween.start();

  tween.elapsed += dt;
  const bool runEnded = tween.elapsed >= tween.duration - kTimeTolerance;
  // A zero duration counts as ended at once, so the division is never reached with it.
  const float progress = runEnded ? 1.0f : static_cast<float>(tween.elapsed / tween.duration);
  const bool backwards = tween.loopMode == LoopMode::Yoyo && tween.runsDone % 2 == 1;
  tween.step(Evaluate(tween.ease, backwards ? 1 - progress : progress));
  if (!runEnded) return false;

  ++tween.runsDone;
  if (tween.loops < 0 || tween.runsDone < tween.loops) {
    // The overshoot carries over: a 0.5 s run ending at 0.51 s starts the next at 0.01 s. The max
    // covers a run that ended early within the tolerance.
    tween.elapsed = std::max(0.0, tween.elapsed - tween.duration);
    return false;
  }
  tween.finished = true;
  return true;
}

uint32_t Tweens::Add() {
  uint32_t slot;
  if (spare_.empty()) {
    slot = static_cast<uint32_t>(states_.size());
    states_.push_back(std::make_unique<TweenState>());
  } else {
    slot = spare_.back();
    spare_.pop_back();
  }
  (walking_ ? added_ : running_).push_back(slot);
  return slot;
}

size_t Tweens::Kill(const Object& target) {
  size_t killed = 0;
  for (auto* list : {&running_, &added_}) {
    for (uint32_t slot : *list) {
      TweenState& tween = *states_[slot];
      if (tween.finished || tween.target != target.GetHandle()) continue;
      tween.finished = true;
      ++killed;
    }
  }
  // During a pass the slots must stay in running_, which is being indexed; EndWalk removes them
  // afterwards.
  if (!walking_) RemoveFinished();
  return killed;
}

size_t Tweens::ActiveCount() const {
  auto active = [this](uint32_t slot) { return !states_[slot]->finished; };
  return static_cast<size_t>(std::ranges::count_if(running_, active) + std::ranges::count_if(added_, active));
}

void Tweens::RemoveFinished() {
  std::erase_if(running_, [this](uint32_t slot) {
    TweenState& tween = *states_[slot];
    if (!tween.finished) return false;
    // Made over at once, so its callables let go of what they hold.
    const uint32_t generation = tween.generation + 1;
    // The reset would put the generation back to 1, so the raised number is saved first and
    // written back for old handles to mismatch.
    tween = TweenState{};
    tween.generation = generation;
    spare_.push_back(slot);
    return true;
  });
  running_.insert(running_.end(), added_.begin(), added_.end());
  added_.clear();
}

}  // namespace engine
