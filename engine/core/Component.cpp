/*
 * Keeps and runs a component's timed work: its routines and its delayed calls. StartRoutine and
 * Invoke add to the lists and register the component with the world; AdvanceRoutines and
 * AdvanceInvokes then carry on whatever is due. Code run from here may start or stop further work
 * on the same component, so a routine in the middle of a step is only flagged, and erased after
 * control has returned from it.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

// Only the enabled flag is carried over; the other members here start from their defaults, so the
// copy has no owner and no timed work.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component& Component::operator=(const Component& other) {
  enabled_ = other.enabled_;
  awoken_ = started_ = enabledCalled_ = false;
  // Hooks dropped earlier are set again; the base versions of the frame calls drop them once more
  // when first called.
  hooks_ = kUpdateHook | kFixedUpdateHook | kLateUpdateHook;
  return *this;
}

Component::~Component() = default;

const std::vector<std::unique_ptr<Component>>& Component::SiblingComponents() const {
  return gameObject_->Components();
}

Transform& Component::GetTransform() const { return gameObject_->GetTransform(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Told after the flag has changed, so the world sees the new state.
  if (gameObject_ && World::Exists()) World::Current().OnComponentEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
    std::fprintf(stderr, "%s on '%s': a routine can only start while its object is active\n", TypeName(),
                 gameObject_ ? gameObject_->Name().c_str() : "?");
    return {};
  }
  // Held by pointer so that its address survives growth of the list; the promise and the reference
  // below both rely on that.
  auto state = std::make_unique<RoutineState>();
  state->id = ++World::Current().nextRoutineId_;
  state->root = routine.Release();
  state->leaf = state->root;
  state->root.promise().state = state.get();
  RoutineState& running = *state;
  // Listed before the first step runs, so that a stop requested from inside that step finds it.
  routines_.push_back(std::move(state));
  World::Current().AddTimedWork(*this);

  running.running = true;
  running.leaf.resume();
  running.running = false;
  const RoutineHandle handle{running.id};
  // A routine that ended or was stopped in its first step is removed here, and the caller gets an
  // empty handle.
  if (running.done || running.stopRequested) {
    std::erase_if(routines_, [&](const auto& r) { return r.get() == &running; });
    return {};
  }
  return handle;
}

void Component::StopRoutine(RoutineHandle& handle) {
  for (auto& routine : routines_) {
    if (routine->id == handle.id) routine->stopRequested = true;
  }
  // A routine that stops itself stays listed until its step returns, because its state is still
  // written to after the resume.
  std::erase_if(routines_, [](const auto& r) { return r->stopRequested && !r->running; });
  handle = {};
}

void Component::StopAllRoutines() {
  for (auto& routine : routines_) routine->stopRequested = true;
  std::erase_if(routines_, [](const auto& r) { return !r->running; });
}

bool Component::IsRoutineRunning(const RoutineHandle& handle) const {
  return handle && std::any_of(routines_.begin(), routines_.end(), [&](const auto& r) {
           return r->id == handle.id && !r->done && !r->stopRequested;
         });
}

void Component::AdvanceRoutines() {
  const uint64_t frame = Time::FrameCount();
  // Routines started during this pass ran their first step already.
  const size_t count = routines_.size();
  // The size is tested again on each turn because a step may stop other routines, which erases
  // them at once.
  for (size_t i = 0; i < count && i < routines_.size(); ++i) {
    RoutineState& routine = *routines_[i];
    // One that suspended during this frame is left for a later frame.
    if (routine.done || routine.stopRequested || routine.suspendedFrame >= frame) continue;
    bool due = true;
    // The tolerance absorbs rounding in summed frame times: a wait until 2.0 ends at 1.9999995
    // rather than a frame later. Waits of other kinds stay due on each pass.
    if (routine.wait == WaitKind::Scaled) due = Time::GameTime() >= routine.until - 1e-6;
    if (routine.wait == WaitKind::Realtime) due = Time::UnscaledTime() >= routine.until - 1e-6;
    if (!due) continue;
    routine.running = true;
    routine.leaf.resume();
    routine.running = false;
  }
  std::erase_if(routines_, [](const auto& r) { return (r->done || r->stopRequested) && !r->running; });
}

double Component::NextTimedWake() const {
  double wake = std::numeric_limits<double>::infinity();
  for (const auto& routine : routines_) {
    if (routine->done || routine->stopRequested) continue;
    // One such routine settles the answer, whatever the others wait for. With only scaled waits,
    // say until 12, and a call due at 10.5, the result is 10.5; with nothing pending it is plus
    // infinity.
    if (routine->wait != WaitKind::Scaled) return -std::numeric_limits<double>::infinity();
    wake = std::min(wake, routine->until);
  }
  for (const DelayedCall& call : delayedCalls_) wake = std::min(wake, call.dueTime);
  return wake;
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> call) {
  // A negative delay counts as 0. The same name may be queued several times, and CancelInvoke
  // removes all of them.
  delayedCalls_.push_back(DelayedCall{name, Time::GameTime() + std::max(0.0f, seconds), std::move(call)});
  if (gameObject_ && World::Exists()) World::Current().AddTimedWork(*this);
}

void Component::CancelInvoke(const std::string& name) {
  std::erase_if(delayedCalls_, [&](const DelayedCall& c) { return c.name == name; });
}

void Component::CancelAllInvokes() { delayedCalls_.clear(); }

bool Component::IsInvoking(const std::string& name) const {
  return std::any_of(delayedCalls_.begin(), delayedCalls_.end(), [&](const DelayedCall& c) { return c.name == name; });
}

void Component::AdvanceInvokes(double gameTime, std::vector<DelayedCall>& due) {
  due.clear();
  for (auto it = delayedCalls_.begin(); it != delayedCalls_.end();) {
    if (gameTime >= it->dueTime - 1e-6) {
      // Due calls are moved out before any runs, since a call may itself use Invoke or
      // CancelInvoke and change the list being walked. They run in the order they were added, not
      // by due time, and one already moved can no longer be cancelled. A call added meanwhile
      // waits for a later pass, even with no delay.
      due.push_back(std::move(*it));
      it = delayedCalls_.erase(it);
    } else {
      ++it;
    }
  }
  for (DelayedCall& call : due) call.call();
  due.clear();
}

}  // namespace engine
