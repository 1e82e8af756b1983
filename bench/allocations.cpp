// Heap allocations in the frames of a battle in full swing: the autopilot
// plays the first level headless, and 600 frames from 30 s in are counted
// with a counting operator new. A steady frame should make none.
//   ./build-rel/bench/bench_allocations

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <new>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/SceneManager.h"
#include "game/flow/SceneNames.h"
#include "sim/Autopilot.h"

#include "game_start.h"

namespace {

std::atomic<uint64_t> allocations{0};

constexpr int kWarmUpFrames = 30 * 60;
constexpr int kCountedFrames = 600;

}  // namespace

void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main() {
  const std::filesystem::path save = bench::ScratchFolder();
  std::vector<uint64_t> perFrame;
  {
    engine::World world;
    bench::StartGame(save);
    sim::Autopilot autopilot(world, {});
    while (engine::SceneManager::ActiveSceneName() != game::SceneNames::GAME) {
      autopilot.BeforeFrame();
      world.Frame();
    }
    for (int frame = 0; frame < kWarmUpFrames; ++frame) {
      autopilot.BeforeFrame();
      world.Frame();
    }
    perFrame.reserve(kCountedFrames);
    for (int frame = 0; frame < kCountedFrames; ++frame) {
      const uint64_t before = allocations.load();
      autopilot.BeforeFrame();
      world.Frame();
      perFrame.push_back(allocations.load() - before);
    }
  }
  std::filesystem::remove_all(save);
  uint64_t total = 0, frames = 0;
  for (uint64_t count : perFrame) {
    total += count;
    frames += count > 0 ? 1 : 0;
  }
  std::sort(perFrame.begin(), perFrame.end());
  std::printf("{\"frames\":%d,\"allocations\":%llu,\"framesThatAllocate\":%llu,\"median\":%llu,\"p90\":%llu,\"max\":%llu}\n",
              kCountedFrames, static_cast<unsigned long long>(total), static_cast<unsigned long long>(frames),
              static_cast<unsigned long long>(perFrame[perFrame.size() / 2]),
              static_cast<unsigned long long>(perFrame[perFrame.size() * 9 / 10]),
              static_cast<unsigned long long>(perFrame.back()));
  return 0;
}
