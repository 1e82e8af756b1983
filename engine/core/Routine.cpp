#include "engine/core/Routine.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Kept blocks by size, in steps of kGrain bytes; larger ones are not kept.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kSizeClasses = 32;

struct FreeBlock {
  FreeBlock* next;
};

// Blocks come from the heap in runs as large as all the blocks of their
// size taken so far (at least kFirstRun), so that a battle's new peak of
// routines seldom reaches the heap.
constexpr std::size_t kFirstRun = 16;

struct Run {
  Run* next;
};

struct KeptBlocks {
  FreeBlock* heads[kSizeClasses] = {};
  std::size_t made[kSizeClasses] = {};
  std::size_t out = 0;  // blocks taken and not given back
  Run* runs = nullptr;
  KeptBlocks() = default;
  KeptBlocks(const KeptBlocks&) = delete;
  KeptBlocks& operator=(const KeptBlocks&) = delete;
  // A routine that outlives the thread's end (a world destroyed after it)
  // still holds its block: the runs are then left to the process's end.
  ~KeptBlocks() {
    if (out > 0) return;
    while (runs) ::operator delete(std::exchange(runs, runs->next));
  }

  // Takes a run of blocks of this class from the heap into the free list.
  void Refill(std::size_t sizeClass) {
    const std::size_t count = std::max(kFirstRun, made[sizeClass]);
    const std::size_t blockSize = sizeClass * kGrain;
    auto* run = static_cast<Run*>(::operator new(kGrain + count * blockSize));
    run->next = runs;
    runs = run;
    std::byte* first = reinterpret_cast<std::byte*>(run) + kGrain;
    for (std::size_t i = count; i-- > 0;) {
      auto* block = reinterpret_cast<FreeBlock*>(first + i * blockSize);
      block->next = heads[sizeClass];
      heads[sizeClass] = block;
    }
    made[sizeClass] += count;
  }
};

// Memory only, never game state: each thread keeps its own.
thread_local KeptBlocks kept;

std::size_t SizeClass(std::size_t size) { return (size + kGrain - 1) / kGrain; }

}  // namespace

void* RoutineMemory::Take(std::size_t size) {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= kSizeClasses) return ::operator new(size);
  if (!kept.heads[sizeClass]) kept.Refill(sizeClass);
  ++kept.out;
  FreeBlock* block = kept.heads[sizeClass];
  kept.heads[sizeClass] = block->next;
  return block;
}

void RoutineMemory::Give(void* block, std::size_t size) noexcept {
  const std::size_t sizeClass = SizeClass(size);
  if (sizeClass >= kSizeClasses) {
    ::operator delete(block);
    return;
  }
  --kept.out;
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = kept.heads[sizeClass];
  kept.heads[sizeClass] = freed;
}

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
