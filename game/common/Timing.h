#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/InlineFunction.h"

namespace game {

class Timing;

// One pending action of the scheduler: one of its two callables is set.
struct DelayedAction {
  float Delay = 0;        // seconds of scaled game time to wait
  float ElapsedTime = 0;  // scaled seconds waited so far
  engine::InlineFunction<void()> Handler;
  engine::InlineFunction<void(Timing& sender)> Completion;
};

// The game's scheduler of one-shot delayed actions. It lives on an object of
// its own that survives scene loads and counts scaled time, so a pause
// freezes every pending action and the defeat's slow motion stretches them.
// An action cannot be cancelled: it runs once its time has come, even after
// the scene that asked for it has gone.
class Timing final : public engine::Component {
  ENGINE_COMPONENT(Timing)
 public:
  // The living scheduler, made on first use.
  static Timing& Instance();

  // Runs `handler` once after `delay` scaled seconds; whatever it throws is
  // dropped, so an action whose objects have gone cannot stop the others.
  void CallAction(float delay, engine::InlineFunction<void()> handler);
  // The same for a handler that wants to know its sender.
  void CallAction(float delay, engine::InlineFunction<void(Timing& sender)> handler);

  size_t PendingCount() const { return actions.size(); }

  void Awake() override;
  void Update() override;

 private:
  static constexpr size_t kActionRoom = 16;  // kept from the start, so a steady battle grows no list
  std::vector<DelayedAction> actions;
  std::vector<size_t> actionsToRemove;  // indices into `actions`, ascending
};

}  // namespace game
