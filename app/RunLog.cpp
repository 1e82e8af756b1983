#include "app/RunLog.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/media/Screen.h"
#include "game/common/PlayerPrefsManager.h"

namespace app {

std::vector<std::pair<std::string, int32_t>> RunLog::SavedProgress() {
  using Prefs = game::PlayerPrefsManager;
  return {{"CurrentLevel", Prefs::CurrentLevel()},
          {"CurrentMission", Prefs::CurrentMission()},
          {"CurrentMoney", Prefs::CurrentMoney()},
          {"MetaUpgradeIndex", Prefs::MetaUpgradeIndex()},
          {"IsTutorial", Prefs::IsTutorial()}};
}

void RunLog::Start(engine::World& world, const CommandLine& options, const std::filesystem::path& saveFolder,
                   uint64_t seed, uint64_t dataVersion) {
  const InputLogHeader header{seed, dataVersion, engine::Screen::Width(), engine::Screen::Height(), SavedProgress()};
  try {
    const std::filesystem::path file = options.record ? *options.record : NextFile(saveFolder / kFolder);
    world.GetSubsystem<InputLog>().Open(world, file, header);
  } catch (const std::exception& e) {
    std::cerr << "outpost: " << e.what() << "; the run goes on unlogged\n";
  }
}

// run-000001.log, run-000002.log, ...: the next number, the oldest beyond
// the kept ones removed.
std::filesystem::path RunLog::NextFile(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::vector<std::filesystem::path> logs;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("run-") && name.ends_with(".log")) logs.push_back(entry.path());
  }
  std::sort(logs.begin(), logs.end());
  unsigned last = 0;
  if (!logs.empty()) std::sscanf(logs.back().filename().c_str(), "run-%u.log", &last);
  for (size_t i = 0; i + kKeptLogs <= logs.size(); ++i) std::filesystem::remove(logs[i]);
  char name[32];
  std::snprintf(name, sizeof name, "run-%06u.log", last + 1);
  return folder / name;
}

}  // namespace app
