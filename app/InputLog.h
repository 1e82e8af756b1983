#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/World.h"
#include "sim/BattleWatch.h"

namespace app {

struct InputLogContents;

// What a run began from: everything a replay needs besides the input.
struct InputLogHeader {
  uint64_t seed = 0;
  uint64_t dataVersion = 0;
  int32_t screenWidth = 0;
  int32_t screenHeight = 0;
  std::vector<std::pair<std::string, int32_t>> settings;  // the saved progress, by key
};

// Writes the run's input log (format in InputLogFormat.h) as the frames go
// by. It takes part in every frame as the world's first subsystem, so every
// way of running the game (headless, in a window, with the autopilot) is
// logged alike. The file only grows, a line at a time, and reaches the disk
// (the kernel's cache: a killed app loses nothing written) once a second of
// play, after every frame with a touch lifted or a key (a card picked, a
// stratagem called, a button pressed), and when a battle begins or ends.
class InputLog : public engine::Subsystem {
 public:
  // A state hash every this many frames: each one second of play.
  static constexpr uint64_t kHashFrames = 60;

  ~InputLog() override;

  // First, so the log closes a frame before anything acts on the next.
  int Order() const override { return std::numeric_limits<int>::min(); }
  // Starts the log in `file` (made anew) with `header`, taking the world's
  // input from its next frame on. Throws std::runtime_error when the file
  // cannot be made.
  void Open(engine::World& world, const std::filesystem::path& file, const InputLogHeader& header);
  // Goes on with `log`, read from `file` and replayed into `world` up to its
  // last frame: the lines after the whole ones are cut off, and the frames
  // from the next on are added. `battles` has watched the replay, and
  // `lastSeen` is what it saw in its last frame. Throws std::runtime_error
  // when the file cannot be written.
  void Continue(engine::World& world, const std::filesystem::path& file, const InputLogContents& log,
                std::unique_ptr<sim::BattleWatch> battles, const sim::BattleWatch::Seen& lastSeen);
  // The game has just been handed back paused, after the last frame.
  void Held();
  // The run is over: the state after its last frame and the end mark.
  void Finish();

  // Closes the frame before, then logs this frame's screen and input.
  void ProcessInput(const std::vector<engine::InputEvent>&) override;

 private:
  void Start(engine::World& world, const std::filesystem::path& file, std::FILE* opened);
  void AfterFrame();
  // Just before the settings reach the disk: this frame is in the log first.
  void ProgressSaving();
  // The input of this frame: the same as the frame before lengthens its run.
  void TakeInput();
  void WriteRun();
  void Write(const std::string& body);
  void Flush();
  void Close();

  engine::World* world_ = nullptr;
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<sim::BattleWatch> battles_;
  std::vector<engine::InputEvent> frameInput_;  // handed over by the world's recorder
  // Frames in a row with the same input, not yet written.
  std::string runEvents_;
  uint64_t runFirst_ = 0;
  uint64_t runFrames_ = 0;
  uint64_t frame_ = 0;                           // the last frame begun
  int32_t screenWidth_ = 0;
  int32_t screenHeight_ = 0;
  bool flushDue_ = false;
  bool frameClosed_ = false;  // the last frame's records are written (a continued log)
  std::chrono::steady_clock::time_point lastFlush_;
};

}  // namespace app
