/*
 * Turns the frames of a run into checked text lines in one file. The recorder set in Start gathers
 * events in frameInput_; ProcessInput closes the frame before with its hash and battle marks,
 * moves the frame number on, and folds the new events into a run of equal frames. Records go out
 * through Write, which sends a waiting run ahead of them. Open or Continue has to come before the
 * frames; while file_ is null, ProcessInput and Finish return at once.
 */
#include "app/InputLog.h"

#include <iostream>
#include <stdexcept>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/InputLogFormat.h"
#include "app/InputLogReader.h"
#include "app/ResultLine.h"
#include "engine/media/Screen.h"
#include "engine/services/SettingsStore.h"
#include "sim/OutcomeHash.h"

namespace app {
namespace {

// A lifted touch or a key: the moments a button, a card or a stratagem acts.
bool EndsAMoment(const engine::InputEvent& event) {
  // Asked by exclusion, so a key let go, a scroll and a lost focus count as well.
  return event.type != engine::InputEventType::PointerDown && event.type != engine::InputEventType::PointerMove;
}

std::string HeaderBody(const InputLogHeader& header) {
  // An object from the start: with no settings the header then says {} and not null.
  nlohmann::ordered_json settings = nlohmann::ordered_json::object();
  for (const auto& [key, value] : header.settings) settings[key] = value;
  const nlohmann::ordered_json json{{"seed", header.seed},
                                    {"data", Hex(header.dataVersion)},
                                    {"screen", {header.screenWidth, header.screenHeight}},
                                    {"settings", settings}};
  return std::string(InputLogFormat::kMagic) + " " + std::to_string(InputLogFormat::kVersion) + " " + json.dump();
}

}  // namespace

InputLog::~InputLog() { Close(); }

void InputLog::Open(engine::World& world, const std::filesystem::path& file, const InputLogHeader& header) {
  Close();
  Start(world, file, std::fopen(file.c_str(), "wb"));
  battles_ = std::make_unique<sim::BattleWatch>();
  // Frame 0 means none has begun: AfterFrame passes over it, and the first ProcessInput makes it
  // 1.
  frame_ = 0;
  screenWidth_ = header.screenWidth;
  screenHeight_ = header.screenHeight;
  Write(HeaderBody(header));
  Flush();
}

void InputLog::Continue(engine::World& world, const std::filesystem::path& file, const InputLogContents& log,
                        std::unique_ptr<sim::BattleWatch> battles, const sim::BattleWatch::Seen& lastSeen) {
  Close();
  // Cut before opening for append, so that new lines follow directly on the last whole one.
  std::filesystem::resize_file(file, log.wholeBytes);
  Start(world, file, std::fopen(file.c_str(), "ab"));
  battles_ = std::move(battles);
  frame_ = log.lastFrame;
  std::tie(screenWidth_, screenHeight_) = ScreenAt(log, frame_);
  // What the cut-off lines may have said of the last frame.
  const std::string frame = std::to_string(frame_);
  // Each record is added only if the kept lines lack it: with 120 as the last frame and no hash
  // for it, "s 120" is written now.
  if (frame_ % kHashFrames == 0 && !log.stateHashes.contains(frame_)) {
    Write("s " + frame + " " + Hex(sim::OutcomeHash(world)));
  }
  if (lastSeen.ended && log.lastBattleEnded != frame_) Write("e " + frame + " " + ResultName(*lastSeen.ended));
  if (lastSeen.began && log.lastBattleBegan != frame_) Write("b " + frame + " " + std::to_string(battles_->Level()));
  // Without this the next ProcessInput would close the same frame again, writing its records twice
  // and showing it to battles_ a second time.
  frameClosed_ = true;
  Flush();
}

void InputLog::Start(engine::World& world, const std::filesystem::path& file, std::FILE* opened) {
  file_ = opened;
  if (!file_) throw std::runtime_error("cannot write the input log " + file.string());
  world_ = &world;
  path_ = file;
  // Both callbacks hold `this`, so Close has to take them off before the log goes away.
  world.SetInputRecorder([this](uint64_t, const engine::InputEvent& event) { frameInput_.push_back(event); });
  engine::SettingsStore::SetBeforeSave([this] { ProgressSaving(); });
}

void InputLog::Held() {
  Write("h " + std::to_string(frame_));
  Flush();
}

// Called back by the settings store. Write puts the waiting run before the "p" line, so the input
// that led to the save is flushed with it.
void InputLog::ProgressSaving() {
  Write("p " + std::to_string(frame_));
  Flush();
}

void InputLog::ProcessInput(const std::vector<engine::InputEvent>&) {
  if (!file_) return;
  // Before the frame number moves on: AfterFrame labels its records with frame_ and hashes the
  // world as that frame left it.
  AfterFrame();
  ++frame_;
  const std::string frame = std::to_string(frame_);
  if (engine::Screen::Width() != screenWidth_ || engine::Screen::Height() != screenHeight_) {
    screenWidth_ = engine::Screen::Width();
    screenHeight_ = engine::Screen::Height();
    Write("w " + frame + " " + std::to_string(screenWidth_) + " " + std::to_string(screenHeight_));
  }
  TakeInput();
  if (flushDue_ || std::chrono::steady_clock::now() - lastFlush_ >= std::chrono::seconds(1)) Flush();
}

void InputLog::TakeInput() {
  if (frameInput_.empty()) return;
  std::string events = InputLogFormat::EncodeEvents(frameInput_);
  for (const engine::InputEvent& event : frameInput_) flushDue_ |= EndsAMoment(event);
  frameInput_.clear();
  // Equal input alone is not enough, the frames must also adjoin: a run from 10 with 3 frames
  // grows only at frame 13. Frames without input write nothing, so a gap has to start a new run.
  if (runFrames_ > 0 && events == runEvents_ && runFirst_ + runFrames_ == frame_) {
    ++runFrames_;
  } else {
    WriteRun();
    runEvents_ = std::move(events);
    runFirst_ = frame_;
    runFrames_ = 1;
  }
  if (flushDue_) WriteRun();
}

void InputLog::WriteRun() {
  if (runFrames_ == 0) return;
  std::string frames = std::to_string(runFirst_);
  // The number after the plus counts the further frames: 10, 11 and 12 give "i 10+2", frame 10
  // alone gives "i 10".
  if (runFrames_ > 1) frames += "+" + std::to_string(runFrames_ - 1);
  runFrames_ = 0;
  Write("i " + frames + " " + runEvents_);
}

void InputLog::AfterFrame() {
  // The exchange also clears the mark, so a continued log skips just one closing.
  if (frame_ == 0 || std::exchange(frameClosed_, false)) return;
  const std::string frame = std::to_string(frame_);
  if (frame_ % kHashFrames == 0) {
    Write("s " + frame + " " + Hex(sim::OutcomeHash(*world_)));
    flushDue_ = true;
  }
  const sim::BattleWatch::Seen seen = battles_->AfterFrame(*world_);
  // The end first: after an exit's reload, the battle under way is the new one.
  if (seen.ended) Write("e " + frame + " " + ResultName(*seen.ended));
  if (seen.began) Write("b " + frame + " " + std::to_string(battles_->Level()));
  flushDue_ |= seen.began || seen.ended;
}

void InputLog::Finish() {
  if (!file_) return;
  AfterFrame();
  const std::string frame = std::to_string(frame_);
  // AfterFrame has already hashed a multiple of kHashFrames: a run ending at 120 adds nothing
  // here, one ending at 130 gets its "s 130".
  if (frame_ % kHashFrames != 0) Write("s " + frame + " " + Hex(sim::OutcomeHash(*world_)));
  Write("x " + frame);
  Close();
}

void InputLog::Write(const std::string& body) {
  if (!file_) return;
  // Records stay in frame order: the run of input before them goes first.
  if (runFrames_ > 0 && !body.starts_with("i ")) WriteRun();
  const std::string line = InputLogFormat::Framed(body);
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size()) {
    // The game goes on without its log rather than stop.
    std::cerr << "outpost: cannot write the input log " << path_.string() << "; the run goes on unlogged\n";
    Close();
  }
}

void InputLog::Flush() {
  // The waiting run is only in memory, so it has to be written before the file is flushed. That
  // write can close the log, hence the check of file_ after it.
  WriteRun();
  if (file_) std::fflush(file_);
  flushDue_ = false;
  lastFlush_ = std::chrono::steady_clock::now();
}

void InputLog::Close() {
  // Makes a second call harmless, as when the destructor follows Finish.
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  battles_.reset();
  if (world_) world_->SetInputRecorder(nullptr);
  engine::SettingsStore::SetBeforeSave(nullptr);
}

}  // namespace app
