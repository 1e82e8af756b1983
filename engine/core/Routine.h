#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct RoutineState;

// Memory for routines and their states, kept when they end and handed to
// the next of about the same size, so that a battle's routines (a flash, a
// ripple, a burst of shots) make no heap allocation once it runs.
struct RoutineMemory {
  static void* Take(std::size_t size);
  static void Give(void* block, std::size_t size) noexcept;
};

// A timed routine: a coroutine that a component runs frame by frame.
//   Routine Blink() { for (;;) { Toggle(); co_await Wait(0.5f); } }
//   StartRoutine(Blink());
// A routine may `co_await` another routine; it goes on when that one ends.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle finished) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::coroutine_handle<> continuation;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    static void* operator new(std::size_t size) { return RoutineMemory::Take(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { RoutineMemory::Give(frame, size); }
  };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Awaiting a routine runs it as a child of the awaiting one.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept {}
  };
  ChildAwaiter operator co_await() && noexcept { return ChildAwaiter{handle_}; }

 private:
  friend class Component;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }
  Handle handle_;
};

enum class WaitKind : uint8_t { NextFrame, Scaled, Realtime };

// What a running routine is waiting for, shared by its nested children.
struct RoutineState {
  uint64_t id = 0;
  Routine::Handle root;
  Routine::Handle leaf;  // the innermost routine, resumed next
  WaitKind wait = WaitKind::NextFrame;
  double until = 0;
  uint64_t suspendedFrame = 0;
  bool running = false;
  bool done = false;
  bool stopRequested = false;

  ~RoutineState() {
    if (root) root.destroy();
  }
  static void* operator new(std::size_t size) { return RoutineMemory::Take(size); }
  static void operator delete(void* state, std::size_t size) noexcept { RoutineMemory::Give(state, size); }
};

// Identifies a started routine, for StopRoutine; empty once stopped.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool fromNow = true;  // false: `seconds` is the game time the wait ends at
  bool await_ready() noexcept { return false; }
  void await_suspend(Routine::Handle routine) noexcept;
  void await_resume() noexcept {}
};

// Waits this many seconds of scaled game time (frozen while the time scale is 0).
inline WaitAwaiter Wait(double seconds) { return {WaitKind::Scaled, seconds}; }
// Waits this many seconds of real time, whatever the time scale.
inline WaitAwaiter WaitRealtime(double seconds) { return {WaitKind::Realtime, seconds}; }
// Waits until scaled game time reaches `gameTime` (Time::GameTime()); a time
// already passed ends the wait at the next frame.
inline WaitAwaiter WaitUntil(double gameTime) { return {WaitKind::Scaled, gameTime, false}; }
// Waits until the next frame's routine pass.
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }

}  // namespace engine
