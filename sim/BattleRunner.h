#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/World.h"
#include "sim/Autopilot.h"
#include "sim/BattleWatch.h"
#include "sim/FrameCost.h"
#include "sim/StressSpawner.h"

namespace sim {

// Plays battles in a row with the autopilot, from wherever the game stands
// (the consent scene at start-up), and reports each when its summary shows.
class BattleRunner {
 public:
  static constexpr uint64_t kStressFrames = 1800;  // 30 s of the game

  struct Options {
    uint64_t battles = 1;
    size_t stressEnemies = 0;  // extra creatures put in the first battle
    // With stressEnemies: the run measures this many battle frames, then
    // ends with the battle cut short (a timeout), so that every stress run
    // costs the same frames of the same crowd.
    uint64_t stressFrames = kStressFrames;
    uint64_t seed = 0;
    Autopilot::Options autopilot;
    double maxBattleSeconds = 3600;  // of real time in the game, per battle
    // The consent notice and the main menu take the autopilot a few hundred
    // frames; data that offers nothing to tap would keep it there for ever.
    uint64_t maxFramesBetweenBattles = 36000;
    // Asked before each frame: true keeps the autopilot's hands off it, as a
    // player's while he looks at the pause panel. Unset: the autopilot plays every frame.
    std::function<bool()> holdAutopilot;
    // Around each frame: after the autopilot has touched, and after the frame.
    std::function<void()> beforeFrame;
    std::function<void()> afterFrame;
  };

  BattleRunner(engine::World& world, Options options);

  // Runs frames until every battle has ended, one has run out of time or a
  // stress run has its frames.
  // Throws std::runtime_error, in one line, when no battle starts within
  // maxFramesBetweenBattles.
  void Run(const std::function<void(const BattleResult&)>& onBattle);
  // The cost of every battle frame run so far: logic and physics, no drawing
  // and no scene loads.
  const FrameCost& Cost() const { return cost_; }

 private:
  void TimedFrame();

  engine::World& world_;
  Options options_;
  Autopilot autopilot_;
  StressSpawner stress_;
  BattleWatch watch_;
  FrameCost cost_;
};

}  // namespace sim
