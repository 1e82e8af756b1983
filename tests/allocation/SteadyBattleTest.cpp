// A steady battle frame makes no heap allocation: the autopilot plays the
// shipped first level headless (seed 1) and 600 frames of the battle in full
// swing are counted with a counting operator new. The pools for shots,
// spawns and effects are what keeps the count at zero; a count, not a time.
// OUTPOST_ALLOCATION_SITES=1 lists the call stacks of what does allocate.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bench/game_start.h"
#include "engine/core/World.h"
#include "engine/services/SceneManager.h"
#include "game/flow/SceneNames.h"
#include "sim/Autopilot.h"
#include "support/CountingNew.h"
#include "support/TempFolder.h"

namespace {

constexpr int kWarmUpFrames = 30 * 60;
constexpr int kCountedFrames = 600;

// A failure lists the frames that allocated; `OUTPOST_ALLOCATION_SITES=1
// build-test/tests/test_allocation` adds the call stacks, and
// bench_allocations counts the same frames in a Release build.
TEST(SteadyBattleTest, SixHundredFramesOfABusyBattleMakeNoHeapAllocation) {
  TempFolder save;
  std::vector<uint64_t> perFrame(kCountedFrames, 0);
  uint64_t copiesMade = 0;
  {
    engine::World world;
    bench::StartGame(save.Path());
    sim::Autopilot autopilot(world, {});
    bench::PlayIntoBattle(world, autopilot, kWarmUpFrames);
    ASSERT_EQ(engine::SceneManager::ActiveSceneName(), game::SceneNames::GAME) << "the battle still runs";
    const uint64_t copiesBefore = world.CopiesMade();
    counting_new::RecordSites();
    for (int frame = 0; frame < kCountedFrames; ++frame) {
      const uint64_t before = counting_new::allocations.load();
      autopilot.BeforeFrame();
      world.Frame();
      perFrame[static_cast<size_t>(frame)] = counting_new::allocations.load() - before;
    }
    counting_new::PrintAllocationSites();
    copiesMade = world.CopiesMade() - copiesBefore;
  }
  // Shots, creatures and effects come and go all through the counted frames.
  EXPECT_GT(copiesMade, 100u);
  uint64_t total = 0;
  std::string frames;
  for (size_t frame = 0; frame < perFrame.size(); ++frame) {
    total += perFrame[frame];
    if (perFrame[frame] > 0) frames += " " + std::to_string(frame) + ":" + std::to_string(perFrame[frame]);
  }
  EXPECT_EQ(total, 0u) << "frame:allocations" << frames;
}

}  // namespace
