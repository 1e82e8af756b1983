#pragma once

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace sim {

// How one battle went, as the summary told it, or the reload after the exit.
struct BattleResult {
  bool finished = false;  // false: it ran out of time before any end
  bool win = false;       // the last wave was won
  bool exit = false;      // the soldier left by the spaceship
  bool left = false;      // the player left it from the pause panel (restart or main menu)
  std::string cause;         // of a loss: "tower" fell or "soldier" died; else empty
  int32_t level = 0;         // the level played
  int32_t wavesReached = 0;  // counted from 1
  int32_t kills = 0;
  int32_t battleLevel = 0;  // the soldier's level at the end, counted from 1 as the HUD shows it
  int32_t money = 0;       // earned in this battle
  int32_t savedMoney = 0;  // the player's money on the disk after it
  std::vector<std::pair<std::string, int32_t>> stratagems;  // taken, with their levels, in the order taken
  std::string map;          // the level template played; empty without one
  int32_t mission = 0;      // the mission's index in its level
  int32_t missions = 0;     // how many missions the level has
  int32_t objectivesDone = 0;
  int32_t objectivesCount = 0;
  int32_t nodesBought = 0;  // upgrade nodes bought on the main menu before it
  uint64_t outcomeHash = 0;  // what stands where at the end, see OutcomeHash
  double gameSeconds = 0;
  double wallSeconds = 0;
};

// Tells, looked at after each frame, when a battle has begun and when its
// summary shows, from what the game shows and nothing else: the autopilot's
// runs, the input log and replays all see battles the same way.
class BattleWatch {
 public:
  struct Seen {
    bool began = false;                // a battle began in the frame just run
    std::optional<BattleResult> ended;  // a battle ended (or ran out of time) in it
  };

  // A battle running longer than `maxBattleSeconds` of the game's real time
  // ends as a timeout.
  explicit BattleWatch(double maxBattleSeconds = std::numeric_limits<double>::infinity());
  ~BattleWatch();
  BattleWatch(const BattleWatch&) = delete;
  BattleWatch& operator=(const BattleWatch&) = delete;

  Seen AfterFrame(const engine::World& world);
  // Ends the running battle where it stands, as one out of time: a
  // measuring run that has its frames stops watching there.
  BattleResult Cut(const engine::World& world);
  bool InBattle() const { return running_.has_value(); }
  // A scene was built in the frame just run (asked before AfterFrame looks at it).
  bool SceneBuilt() const { return sceneBuilt_; }
  int32_t Level() const { return running_ ? running_->level : 0; }

 private:
  struct Running {
    int32_t level = 0;
    int32_t nodesBought = 0;
    double startGameTime = 0;
    double startUnscaledTime = 0;
    std::chrono::steady_clock::time_point startWall;
    // As its last frame showed them: a battle left for another scene leaves nothing to look at.
    int32_t wavesReached = 0;
    int32_t kills = 0;
    int32_t money = 0;
  };

  bool NoticeBattleStart(const engine::World& world);
  // The battle has ended: the next one's upgrades count from here.
  void Forget();
  BattleResult Result(const engine::World& world, bool finished) const;
  // The battle as it stood in its last frame aboard the spaceship, with
  // what its exit saved.
  BattleResult ExitResult() const;
  // A battle left from the pause panel, as its last frame stood.
  BattleResult LeftResult() const;

  double maxBattleSeconds_;
  std::optional<Running> running_;
  uint64_t sceneListener_ = 0;
  bool sceneBuilt_ = false;        // any scene, since the last look
  bool battleSceneBuilt_ = false;  // since the last look
  bool battleLeft_ = false;        // a scene was built over a battle that nothing had ended
  // The upgrade nodes owned when the last battle ended (or when watching began).
  std::optional<int32_t> nodesOwned_;
  // Taken every frame once the soldier has boarded: the scene reload that
  // ends the battle leaves nothing of it to look at.
  std::optional<BattleResult> aboard_;
};

}  // namespace sim
