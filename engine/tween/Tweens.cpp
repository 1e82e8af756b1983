#include "engine/tween/Tweens.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times are sums of 1/60 s, so a run ends when it is this close.
constexpr double kTimeTolerance = 1e-6;

}  // namespace

void Tweens::AfterRoutines() {
  walking_ = true;
  struct EndWalk {
    Tweens& tweens;
    ~EndWalk() {
      tweens.walking_ = false;
      tweens.RemoveFinished();
    }
  } endWalk{*this};

  for (size_t i = 0; i < running_.size(); ++i) {
    TweenState& tween = *running_[i];
    if (tween.finished || !Advance(tween) || !tween.onComplete) continue;
    // Taken out of the tween, so what it holds goes with the call.
    const std::function<void()> onComplete = std::move(tween.onComplete);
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
    dt -= waited;
    if (tween.delay > kTimeTolerance) return false;
  }
  if (!tween.step) tween.step = tween.start();

  tween.elapsed += dt;
  const bool runEnded = tween.elapsed >= tween.duration - kTimeTolerance;
  const float progress = runEnded ? 1.0f : static_cast<float>(tween.elapsed / tween.duration);
  const bool backwards = tween.loopMode == LoopMode::Yoyo && tween.runsDone % 2 == 1;
  tween.step(Evaluate(tween.ease, backwards ? 1 - progress : progress));
  if (!runEnded) return false;

  ++tween.runsDone;
  if (tween.loops < 0 || tween.runsDone < tween.loops) {
    tween.elapsed = std::max(0.0, tween.elapsed - tween.duration);
    return false;
  }
  tween.finished = true;
  return true;
}

void Tweens::Add(std::shared_ptr<TweenState> tween) { (walking_ ? added_ : running_).push_back(std::move(tween)); }

size_t Tweens::Kill(const Object& target) {
  size_t killed = 0;
  for (auto* list : {&running_, &added_}) {
    for (auto& tween : *list) {
      if (tween->finished || tween->target != target.GetHandle()) continue;
      tween->finished = true;
      ++killed;
    }
  }
  if (!walking_) RemoveFinished();
  return killed;
}

size_t Tweens::ActiveCount() const {
  auto active = [](const auto& tween) { return !tween->finished; };
  return static_cast<size_t>(std::ranges::count_if(running_, active) + std::ranges::count_if(added_, active));
}

void Tweens::RemoveFinished() {
  std::erase_if(running_, [](const auto& tween) { return tween->finished; });
  running_.insert(running_.end(), std::make_move_iterator(added_.begin()), std::make_move_iterator(added_.end()));
  added_.clear();
}

}  // namespace engine
