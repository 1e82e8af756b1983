#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/InputLog.h"
#include "engine/core/World.h"

namespace app {

// Where a run's input log goes: --record FILE, else a new numbered file in
// <save folder>/replays/, of which the newest kKeptLogs stay.
class RunLog {
 public:
  static constexpr const char* kFolder = "replays";
  static constexpr size_t kKeptLogs = 5;

  // Starts logging `world`'s run from its next frame, from the settings as
  // they stand now. A log that cannot be made is told on stderr and the run
  // goes on without it.
  static void Start(engine::World& world, const CommandLine& options, const std::filesystem::path& saveFolder,
                    uint64_t seed, uint64_t dataVersion);
  // The numbered logs in `folder` (none when it cannot be read), oldest first.
  static std::vector<std::filesystem::path> Logs(const std::filesystem::path& folder);
  // The saved settings a run goes by, as the game reads them, by key: the
  // progress and the privacy notice's choice.
  static std::vector<std::pair<std::string, int32_t>> SavedProgress();

 private:
  static std::filesystem::path NextFile(const std::filesystem::path& folder);
};

}  // namespace app
