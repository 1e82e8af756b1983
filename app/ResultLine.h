#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "sim/BattleWatch.h"

namespace app {

// One battle as a JSON line, the same from the autopilot, a replay and the report:
// {"result":"loss","cause":"tower","level":1,"wavesReached":7,"kills":180,"money":410,
//  "savedMoney":410,"stratagems":{"Sentry":3},"map":"LevelArena","mission":0,"missions":2,"objectivesDone":1,
//  "objectivesCount":2,"end":"base fell","battleLevel":6,"nodesBought":1,
//  "outcomeHash":"9c0e5d1a2b3f4e67","gameSeconds":352.1,"wallSeconds":0.61}
// "cause" is empty unless the battle was lost; "end" is "waves won", "exit",
// "soldier fell", "base fell" or "timeout"; "nodesBought" counts the upgrade
// nodes bought on the main menu since the battle before.
nlohmann::ordered_json ResultLine(const sim::BattleResult& battle);

// "win", "exit", "loss" or "timeout".
const char* ResultName(const sim::BattleResult& battle);

// Sixteen hex digits: JSON numbers lose the low bits of a 64-bit value.
std::string Hex(uint64_t value);

}  // namespace app
