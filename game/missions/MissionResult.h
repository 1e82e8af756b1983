#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

// What a mission left by the exit gave: kept through the scene reload, so
// the next battle can show it and the autopilot can report it.
struct MissionResult {
  std::string map;          // the level template played
  int32_t level = 0;        // the saved level played
  int32_t mission = 0;      // the mission's index in its level
  int32_t objectivesDone = 0;
  int32_t objectivesCount = 0;
  int32_t money = 0;
  int32_t kills = 0;
  int32_t currentWave = 0;
};

// How long that banner shows.
constexpr float MISSION_RESULT_SECONDS = 4;

// The last exit of this run; `exits` counts them, `shown` is set once the
// HUD has shown it.
struct LastMissionResult {
  std::optional<MissionResult> result;
  uint64_t exits = 0;
  bool shown = true;
};

}  // namespace game
