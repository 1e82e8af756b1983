/*
 * Looks after the folder of numbered run logs and gathers the settings a log begins with. Start
 * builds the header from the present screen and progress, takes the file asked for or the next one
 * from NextFile, and opens the world's InputLog on it. Logs lists the folder for both NextFile and
 * Resume::Find.
 */
#include "app/RunLog.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/media/Screen.h"
#include "engine/services/SettingsStore.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/ConsentChoice.h"

namespace app {

std::vector<std::pair<std::string, int32_t>> RunLog::SavedProgress() {
  using Prefs = game::PlayerPrefsManager;
  using Consent = game::ConsentChoice;
  // These pairs go into the log's header, and Resume compares them with the disk and writes them
  // back by key, so each name must be the one its setting is stored under.
  return {{"CurrentLevel", Prefs::CurrentLevel()},
          {"CurrentMission", Prefs::CurrentMission()},
          {"CurrentMoney", Prefs::CurrentMoney()},
          {"MetaUpgradeIndex", Prefs::MetaUpgradeIndex()},
          {"IsTutorial", Prefs::IsTutorial()},
          // Given once, the notice is not shown again: a run goes another way.
          {Consent::CONSENT_KEY, engine::SettingsStore::GetInt(Consent::CONSENT_KEY, Consent::NOT_ASKED)}};
}

void RunLog::Start(engine::World& world, const CommandLine& options, const std::filesystem::path& saveFolder,
                   uint64_t seed, uint64_t dataVersion) {
  const InputLogHeader header{seed, dataVersion, engine::Screen::Width(), engine::Screen::Height(), SavedProgress()};
  try {
    // Inside the try as well: a folder that cannot be made costs the log, not the run.
    const std::filesystem::path file = options.record ? *options.record : NextFile(saveFolder / kFolder);
    world.GetSubsystem<InputLog>().Open(world, file, header);
  } catch (const std::exception& e) {
    std::cerr << "outpost: " << e.what() << "; the run goes on unlogged\n";
  }
}

std::vector<std::filesystem::path> RunLog::Logs(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> logs;
  std::error_code error;
  // With the error code, a missing folder gives an empty list instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("run-") && name.ends_with(".log")) logs.push_back(entry.path());
  }
  // Directory order is not specified. Six padded digits make the order by name the order by
  // number, oldest first.
  std::sort(logs.begin(), logs.end());
  return logs;
}

// run-000001.log, run-000002.log, ...: the next number, the oldest beyond
// the kept ones removed. A log kept aside (run-000003.log.aside) is never
// removed, and its number is not given again.
std::filesystem::path RunLog::NextFile(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  unsigned last = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    unsigned number = 0;
    // sscanf returns 1 once the number is read, whatever follows it, so run-000003.log.aside
    // counts as 3 as well and keeps its number taken.
    if (std::sscanf(entry.path().filename().c_str(), "run-%u.log", &number) == 1) last = std::max(last, number);
  }
  const std::vector<std::filesystem::path> logs = Logs(folder);
  // Leaves room for the new log: if kKeptLogs were 5 and five logs were there, only i = 0 would
  // pass (0 + 5 <= 5), and four would stay.
  for (size_t i = 0; i + kKeptLogs <= logs.size(); ++i) std::filesystem::remove(logs[i]);
  char name[32];
  std::snprintf(name, sizeof name, "run-%06u.log", last + 1);
  return folder / name;
}

}  // namespace app
