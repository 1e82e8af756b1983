#include "sim/BattleRunner.h"

#include <chrono>

#include "sim/StressSpawner.h"

namespace sim {

BattleRunner::BattleRunner(engine::World& world, Options options)
    : world_(world), options_(options), autopilot_(world, options.autopilot), watch_(options.maxBattleSeconds) {}

void BattleRunner::Run(const std::function<void(const BattleResult&)>& onBattle) {
  uint64_t played = 0;
  while (played < options_.battles) {
    autopilot_.BeforeFrame();
    TimedFrame();
    const BattleWatch::Seen seen = watch_.AfterFrame(world_);
    if (seen.began && options_.stressEnemies > 0 && !stressed_) {
      stressed_ = true;
      SpawnStressEnemies(options_.stressEnemies, options_.seed);
    }
    if (seen.ended) {
      onBattle(*seen.ended);
      ++played;
      if (!seen.ended->finished) return;
    }
  }
}

void BattleRunner::TimedFrame() {
  const auto start = std::chrono::steady_clock::now();
  world_.Frame();
  // Only battle frames count: the menus would water the figure down.
  if (watch_.InBattle()) cost_.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

}  // namespace sim
