#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/InputLogReader.h"
#include "app/Replay.h"
#include "engine/core/World.h"

namespace app {

// A battle that a killed run left unfinished: its log, read.
struct UnfinishedBattle {
  std::filesystem::path file;
  InputLogContents log;
};

// The progress on the disk has moved on since the battle (another run
// saved), so going on with it would save its end over what came after.
class ResumeRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Goes on with a killed run's battle: the world, started from the log's
// header with the settings in memory, replays the log to its last frame,
// checking each state hash; then the saved progress is made the replay's
// (a save the kill cut off is made now, a save that landed is not made
// again), the log goes on from there and the game takes over, the battle
// held for the player when asked.
class Resume {
 public:
  // The newest log in <saveFolder>/replays that holds a battle, when its
  // run was cut off in its last battle (an exit's reload begins the next one
  // in the same log) and the log can be replayed. A log that cannot (a
  // damaged line, other data) is kept aside, with one line on `err`.
  static std::optional<UnfinishedBattle> Find(const std::filesystem::path& saveFolder, uint64_t dataVersion,
                                              std::ostream& err);
  // Renames `file` to <file>.aside (never over an older one) and says why on `err`.
  static void SetAside(const std::filesystem::path& file, const std::string& why, std::ostream& err);

  Resume(engine::World& world, UnfinishedBattle battle, std::filesystem::path saveFolder);
  ~Resume();
  Resume(const Resume&) = delete;
  Resume& operator=(const Resume&) = delete;

  bool Replaying() const { return !replay_.Done(); }
  // The log's input for the coming frame, in place of anything queued; with
  // `sameInput`, what was queued must be it (the autopilot plays on, and
  // would have played the same). Throws ReplayDiverged.
  void BeforeFrame(bool sameInput);
  // Throws ReplayDiverged.
  void AfterFrame();
  // Every frame of the log, headless; a progress bar on `err` once it takes
  // longer than a second. Throws ReplayDiverged.
  void ReplayAll(std::ostream& err);

  // After the last frame. Throws ResumeRefused (the log set aside).
  void HandOver(bool hold, std::ostream& err);
  const std::filesystem::path& File() const { return battle_.file; }
  const InputLogContents& Log() const { return battle_.log; }

 private:
  using Progress = std::vector<std::pair<std::string, int32_t>>;

  engine::World& world_;
  UnfinishedBattle battle_;
  std::filesystem::path saveFolder_;
  Replay replay_;
  // The saved progress after each save the replay made, from its start.
  std::vector<Progress> saves_;
  bool handedOver_ = false;
  std::chrono::steady_clock::time_point replayStart_;
};

}  // namespace app
