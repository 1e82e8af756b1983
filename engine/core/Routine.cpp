#include "engine/core/Routine.h"

#include <cstdio>

#include "engine/core/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept {
  promise_type& promise = finished.promise();
  if (promise.continuation) {
    promise.state->leaf = Handle::from_address(promise.continuation.address());
    return promise.continuation;
  }
  promise.state->done = true;
  return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
  // A failing routine ends; the rest of the game goes on.
  try {
    throw;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "routine stopped by an error: %s\n", error.what());
  } catch (...) {
    std::fprintf(stderr, "routine stopped by an unknown error\n");
  }
  state->stopRequested = true;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) noexcept {
  RoutineState* state = parent.promise().state;
  child.promise().state = state;
  child.promise().continuation = parent;
  state->leaf = child;
  return child;
}

void WaitAwaiter::await_suspend(Routine::Handle routine) noexcept {
  RoutineState* state = routine.promise().state;
  state->wait = kind;
  state->suspendedFrame = Time::FrameCount();
  if (kind == WaitKind::Scaled) state->until = fromNow ? Time::GameTime() + seconds : seconds;
  if (kind == WaitKind::Realtime) state->until = Time::UnscaledTime() + seconds;
}

}  // namespace engine
