#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/InputLogReader.h"
#include "engine/core/World.h"
#include "sim/BattleWatch.h"

namespace app {

// The replayed state is not the one the log holds: the run has gone another
// way (other code, or a log whose input was changed), so it stops there.
class ReplayDiverged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Feeds a logged run back into a world started from the log's header, frame
// by frame, checks the state wherever the log holds its hash, and reports
// each battle as the autopilot does.
class Replay {
 public:
  Replay(engine::World& world, const InputLogContents& log)
      : world_(world), log_(log), battles_(std::make_unique<sim::BattleWatch>()) {}

  // The screen and the input of the coming frame.
  void BeforeFrame();
  // After a frame: the battle that ended in it, then the state check, then
  // the pause a resumed battle was handed back in. Throws ReplayDiverged.
  void AfterFrame(std::ostream& report);
  bool Done() const { return frame_ >= log_.lastFrame; }
  uint64_t Frame() const { return frame_; }
  uint64_t StateChecks() const { return stateChecks_; }
  // What the battle watch saw in the last frame, and the watch itself, to
  // go on watching when the game takes over.
  const sim::BattleWatch::Seen& LastSeen() const { return lastSeen_; }
  std::unique_ptr<sim::BattleWatch> TakeBattleWatch() { return std::move(battles_); }

 private:
  engine::World& world_;
  const InputLogContents& log_;
  std::unique_ptr<sim::BattleWatch> battles_;
  sim::BattleWatch::Seen lastSeen_;
  uint64_t frame_ = 0;  // the last frame begun
  uint64_t stateChecks_ = 0;
};

// Plays `log` (read from options.replay) headless or in a window and writes
// one JSON line per battle to `report`, then
// {"replayedFrames":18000,"stateChecks":300}
// Throws ReplayDiverged, StartupError when no window can be opened.
void RunReplay(engine::World& world, const CommandLine& options, const InputLogContents& log, std::ostream& report);

}  // namespace app
