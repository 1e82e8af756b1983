#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>

#include "app/CommandLine.h"
#include "app/InputLogReader.h"
#include "app/Resume.h"
#include "engine/core/World.h"
#include "sim/Autopilot.h"
#include "sim/StressSpawner.h"

namespace app {

// The game could not start: a missing data folder, an unusable save folder,
// a broken data file. The message is meant for the player's terminal.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How a run ended: for good, or to be started again, going on with the
// unfinished battle the main menu offered, or afresh without it.
enum class RunEnd { kDone, kResumeBattle, kStartAfresh };

// One run of the game: the player's files opened, the designer data loaded,
// the first scene built, then the frame loop.
class App {
 public:
  static constexpr uint64_t kHeadlessFrames = 600;

  // Throws StartupError.
  explicit App(const CommandLine& options);

  // Runs the frame loop and writes one JSON line about the run to `report`:
  // {"frames":600,"gameSeconds":10.0,"wallSeconds":0.02,"seed":7}
  RunEnd Run(std::ostream& report);

 private:
  void OpenPlayerFiles();
  // With --resume, the battle to go on with; in a window for a person, the
  // main menu's offer of one.
  void LookForUnfinishedBattle();
  // Replays the unfinished battle and hands it over. Throws ReplayDiverged, ResumeRefused.
  void ResumeBattle();
  void ApplyPrefs();
  void LoadData();
  void RunHeadless(uint64_t frames, std::ostream& report);
  // Throws StartupError when no window can be opened.
  void RunInWindow(std::ostream& report);
  void OpenSoundDevice();
  void PressKeys();
  void ReportRun(uint64_t frames, double wallSeconds, std::ostream& report) const;

  CommandLine options_;
  std::optional<InputLogContents> replay_;  // with --replay
  std::filesystem::path saveFolder_;
  uint64_t dataVersion_ = 0;
  uint64_t seed_ = 0;
  engine::World world_;
  std::optional<UnfinishedBattle> unfinished_;  // with --resume
  std::optional<Resume> resume_;               // holds on to the world
  std::optional<sim::Autopilot> autopilot_;  // in a window with --autopilot
  std::optional<sim::StressSpawner> stress_;  // in a window with --stress
};

}  // namespace app
