#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "sim/Autopilot.h"
#include "sim/FrameCost.h"
#include "sim/StressSpawner.h"

namespace sim {

// How one battle went, as the summary told it.
struct BattleResult {
  bool finished = false;  // false: it ran out of time before either end
  bool win = false;
  int32_t level = 0;         // the level played
  int32_t wavesReached = 0;  // counted from 1
  int32_t kills = 0;
  int32_t money = 0;       // earned in this battle
  int32_t savedMoney = 0;  // the player's money on the disk after it
  std::vector<std::pair<std::string, int32_t>> stratagems;  // taken, with their levels, in the order taken
  uint64_t outcomeHash = 0;  // what stands where at the end, see OutcomeHash
  double gameSeconds = 0;
  double wallSeconds = 0;
};

// Plays battles in a row with the autopilot, from wherever the game stands
// (the consent scene at start-up), and reports each when its summary shows.
class BattleRunner {
 public:
  struct Options {
    uint64_t battles = 1;
    uint64_t stressEnemies = 0;  // extra creatures put in the first battle
    uint64_t seed = 0;
    Autopilot::Options autopilot;
    double maxBattleSeconds = 3600;  // of real time in the game, per battle
    // The consent notice and the main menu take the autopilot a few hundred
    // frames; data that offers nothing to tap would keep it there for ever.
    uint64_t maxFramesBetweenBattles = 36000;
  };

  BattleRunner(engine::World& world, Options options);
  ~BattleRunner();
  BattleRunner(const BattleRunner&) = delete;
  BattleRunner& operator=(const BattleRunner&) = delete;

  // Runs frames until every battle has ended or one has run out of time.
  // Throws std::runtime_error, in one line, when no battle starts within
  // maxFramesBetweenBattles.
  void Run(const std::function<void(const BattleResult&)>& onBattle);
  // The cost of every battle frame run so far: logic and physics, no drawing.
  const FrameCost& Cost() const { return cost_; }

 private:
  struct Running {
    int32_t level = 0;
    double startGameTime = 0;
    double startUnscaledTime = 0;
    std::chrono::steady_clock::time_point startWall;
  };

  void TimedFrame();
  void NoticeBattleStart();
  std::optional<BattleResult> EndedBattle() const;
  BattleResult Result(bool finished) const;

  engine::World& world_;
  Options options_;
  Autopilot autopilot_;
  StressSpawner stress_;
  FrameCost cost_;
  std::optional<Running> running_;
  uint64_t sceneListener_ = 0;
  bool battleSceneBuilt_ = false;  // since the last frame
};

}  // namespace sim
