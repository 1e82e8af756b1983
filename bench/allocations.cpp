// Heap allocations in the frames of a battle in full swing: the autopilot
// plays the first level headless, and 600 frames from 30 s in are counted
// with a counting operator new. A steady frame should make none.
//   ./build-rel/bench/bench_allocations
// With OUTPOST_ALLOCATION_SITES=1 it lists the call stacks that allocate.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/services/SceneManager.h"
#include "game/flow/SceneNames.h"
#include "sim/Autopilot.h"

#include "game_start.h"
#include "tests/support/CountingNew.h"

namespace {

constexpr int kWarmUpFrames = 30 * 60;
constexpr int kCountedFrames = 600;

}  // namespace

int main() {
  const std::filesystem::path save = bench::ScratchFolder();
  std::vector<uint64_t> perFrame;
  {
    engine::World world;
    bench::StartGame(save);
    sim::Autopilot autopilot(world, {});
    bench::PlayIntoBattle(world, autopilot, kWarmUpFrames);
    perFrame.reserve(kCountedFrames);
    counting_new::RecordSites();
    for (int frame = 0; frame < kCountedFrames; ++frame) {
      const uint64_t before = counting_new::allocations.load();
      autopilot.BeforeFrame();
      world.Frame();
      perFrame.push_back(counting_new::allocations.load() - before);
    }
    counting_new::PrintAllocationSites();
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
