/*
 * Takes up a killed run's last battle by replaying its log, then joins the live game to it. Find
 * chooses the log; the constructor hooks into the settings store to note the progress at each
 * save; the frames are replayed singly by BeforeFrame and AfterFrame or all together by ReplayAll.
 * HandOver comes last: it weighs the noted progress against what is on the disk, makes up a lost
 * save and has the log go on. A replay that leaves the logged way throws ReplayDiverged.
 */
#include "app/Resume.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <optional>

#include "app/BattleHold.h"
#include "app/InputLog.h"
#include "app/InputLogFormat.h"
#include "app/ResultLine.h"
#include "app/RunLog.h"
#include "engine/services/Analytics.h"
#include "engine/services/SettingsBatch.h"
#include "engine/services/SettingsStore.h"

namespace app {
namespace {

// Written to and never read: the replay's own battle lines.
std::ostream& Discard() {
  // A stream with a null buffer is in a bad state from the start, so what is written to it goes
  // nowhere.
  static std::ostream discard(nullptr);
  return discard;
}

}  // namespace

std::optional<UnfinishedBattle> Resume::Find(const std::filesystem::path& saveFolder, uint64_t dataVersion,
                                             std::ostream& err) {
  const std::vector<std::filesystem::path> logs = RunLog::Logs(saveFolder / RunLog::kFolder);
  // Logs sorts by name, so walking backwards starts at the highest number: run-000012.log before
  // run-000011.log.
  for (auto log = logs.rbegin(); log != logs.rend(); ++log) {
    const std::filesystem::path& file = *log;
    UnfinishedBattle battle{file, {}};
    try {
      battle.log = ReadInputLog(file);
    } catch (const InputLogError& e) {
      SetAside(file, e.what(), err);
      // The search ends here instead of trying an older log, because this run came after that
      // one's battle and may have moved the progress on.
      return std::nullopt;
    }
    if (battle.log.header.dataVersion != dataVersion) {
      SetAside(file, "recorded with other data (version " + Hex(battle.log.header.dataVersion) + ")", err);
      return std::nullopt;
    }
    // A log cut only at its end passes, since that is what a kill leaves.
    if (battle.log.damagedBeforeItsEnd) {
      SetAside(file, battle.log.damage, err);
      return std::nullopt;
    }
    // A run that only saw the menus leaves the battle before it to resume.
    if (battle.log.battlesBegun == 0) continue;
    if (battle.log.ended || battle.log.battleUnderWay == 0) return std::nullopt;
    return battle;
  }
  return std::nullopt;
}

void Resume::SetAside(const std::filesystem::path& file, const std::string& why, std::ostream& err) {
  std::filesystem::path aside = file.string() + ".aside";
  // Takes the first free name of .aside, .aside-2, .aside-3 and so on. None of them ends in .log,
  // so RunLog::Logs does not list the file again.
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = file.string() + ".aside-" + std::to_string(n);
  std::error_code error;
  std::filesystem::rename(file, aside, error);
  err << "outpost: " << file.string() << ": " << why << "; no battle resumed, the log is kept as "
      << aside.filename().string() << '\n';
}

// replay_ refers to battle_.log inside this object, so battle_ must stay declared before replay_.
Resume::Resume(engine::World& world, UnfinishedBattle battle, std::filesystem::path saveFolder)
    : world_(world), battle_(std::move(battle)), saveFolder_(std::move(saveFolder)), replay_(world, battle_.log) {
  // The progress at the start is noted too: a disk that still holds it means that none of the
  // replayed saves landed.
  saves_.push_back(RunLog::SavedProgress());
  engine::SettingsStore::SetBeforeSave([this] { saves_.push_back(RunLog::SavedProgress()); });
}

Resume::~Resume() {
  // The hook holds `this` and must not outlive it. HandOver has already removed it, and a hook set
  // since then is left alone.
  if (!handedOver_) engine::SettingsStore::SetBeforeSave(nullptr);
}

void Resume::BeforeFrame(bool sameInput) {
  if (replay_.Frame() == 0) replayStart_ = std::chrono::steady_clock::now();
  // Emptied even when nothing is compared, to keep live input out of the replayed frame. It must
  // come before replay_.BeforeFrame, which pushes the log's own events.
  const std::vector<engine::InputEvent> queued = world_.TakeQueuedInput();
  replay_.BeforeFrame();
  if (!sameInput) return;
  const auto logged = battle_.log.input.find(replay_.Frame());
  // A frame missing from the map had no input, so an empty list is expected. Comparing the encoded
  // text is exact, and the same text serves the message.
  const std::string expected = InputLogFormat::EncodeEvents(logged == battle_.log.input.end() ? std::vector<engine::InputEvent>{}
                                                                                              : logged->second);
  if (InputLogFormat::EncodeEvents(queued) != expected) {
    throw ReplayDiverged("the input of frame " + std::to_string(replay_.Frame()) + " is not the log's (\"" + expected +
                         "\"): the player goes another way than the log and the resume stops there");
  }
}

void Resume::AfterFrame() { replay_.AfterFrame(Discard()); }

void Resume::ReplayAll(std::ostream& err) {
  const auto start = std::chrono::steady_clock::now();
  std::optional<size_t> shown;  // tenths of the bar drawn, once it is drawn at all
  while (Replaying()) {
    BeforeFrame(false);
    world_.Frame();
    AfterFrame();
    // Frame 450 of 1000 gives 4. lastFrame cannot be 0 here, as Replaying() would have been false,
    // and the frame never passes it, so 10 - tenths below stays at 0 or more.
    const size_t tenths = static_cast<size_t>(replay_.Frame() * 10 / battle_.log.lastFrame);
    // An empty `shown` differs from every number, so the first bar is drawn once the second is
    // over, even at 0 tenths; after that only a change redraws it.
    if (tenths != shown && std::chrono::steady_clock::now() - start > std::chrono::seconds(1)) {
      shown = tenths;
      err << "\routpost: resuming the battle [" << std::string(tenths, '#') << std::string(10 - tenths, ' ') << "]"
          << std::flush;
    }
  }
  if (shown) err << '\n';
}

void Resume::HandOver(bool hold, std::ostream& err) {
  // Removed before the saves further down, which are not the replay's and must not be noted as
  // such.
  engine::SettingsStore::SetBeforeSave(nullptr);
  handedOver_ = true;
  // Read before the store is opened on the save folder; the second reading below then gives the
  // disk's progress to compare with.
  const Progress replayed = RunLog::SavedProgress();
  engine::SettingsStore::Open(saveFolder_);
  engine::Analytics::Open(saveFolder_);
  const Progress saved = RunLog::SavedProgress();
  // If the money was noted as 100, 150 and 200, a disk with 200 needs nothing, one with 150 missed
  // the last save and gets it now, and one with 120 was written by another run and is refused.
  if (saved != replayed) {
    if (std::find(saves_.begin(), saves_.end(), saved) == saves_.end()) {
      SetAside(battle_.file, "the progress saved since is not this battle's", err);
      throw ResumeRefused("the progress saved since is not this battle's");
    }
    // The kill came between the log's word of a save and the save itself:
    // what that save changed is saved now, in one write.
    engine::SettingsBatch batch;
    // Key and value are compared together, so only the settings that differ are written.
    for (const auto& entry : replayed) {
      if (std::find(saved.begin(), saved.end(), entry) == saved.end()) engine::SettingsStore::SetInt(entry.first, entry.second);
    }
  }
  try {
    // This moves the battle watch out of replay_, so no frame may be replayed afterwards.
    world_.GetSubsystem<InputLog>().Continue(world_, battle_.file, battle_.log, replay_.TakeBattleWatch(),
                                             replay_.LastSeen());
  } catch (const std::exception& e) {
    err << "outpost: " << e.what() << "; the battle goes on unlogged\n";
  }
  if (hold && HoldForThePlayer(world_)) world_.GetSubsystem<InputLog>().Held();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - replayStart_;
  err << "outpost: resumed the battle of " << battle_.file.filename().string() << " at frame " << battle_.log.lastFrame
      << " (replayed in " << took.count() << " s)\n";
}

}  // namespace app
