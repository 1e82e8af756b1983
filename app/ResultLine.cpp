/*
 * Puts a BattleResult into JSON with its keys in a fixed order, and names the way the battle
 * ended: ResultName for programs, EndName for people. Hex also serves the replay's and the
 * resume's messages.
 */
#include "app/ResultLine.h"

#include <cstdio>

namespace app {
namespace {

// {"Sentry":3,"AcidPool":1}, in the order taken.
nlohmann::ordered_json StratagemLevels(const sim::BattleResult& battle) {
  // Made an object at once: a default value is null, and a battle without stratagems would print
  // null instead of {}.
  nlohmann::ordered_json levels = nlohmann::ordered_json::object();
  for (const auto& [name, level] : battle.stratagems) levels[name] = level;
  return levels;
}

}  // namespace

// The order of the tests decides: an unfinished battle is "timeout" whatever its other fields
// hold, and win counts only when neither exit nor left is set. EndName must keep the same order,
// or the two fields of a line could disagree.
const char* ResultName(const sim::BattleResult& battle) {
  if (!battle.finished) return "timeout";
  if (battle.exit) return "exit";
  if (battle.left) return "left";
  return battle.win ? "win" : "loss";
}

// How the battle ended, in the player's words.
const char* EndName(const sim::BattleResult& battle) {
  if (!battle.finished) return "timeout";
  if (battle.exit) return "exit";
  if (battle.left) return "left";
  if (battle.win) return "waves won";
  // Any cause other than "tower", an empty one too, reads as the soldier's fall.
  return battle.cause == "tower" ? "base fell" : "soldier fell";
}

std::string Hex(uint64_t value) {
  // Sixteen digits and the closing zero. Padding keeps the width fixed: 255 gives
  // 00000000000000ff.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
  return digits;
}

nlohmann::ordered_json ResultLine(const sim::BattleResult& battle) {
  return {{"result", ResultName(battle)},
          {"cause", battle.cause},
          {"level", battle.level},
          {"wavesReached", battle.wavesReached},
          {"kills", battle.kills},
          {"money", battle.money},
          {"savedMoney", battle.savedMoney},
          {"stratagems", StratagemLevels(battle)},
          {"map", battle.map},
          {"mission", battle.mission},
          {"missions", battle.missions},
          {"objectivesDone", battle.objectivesDone},
          {"objectivesCount", battle.objectivesCount},
          {"end", EndName(battle)},
          {"battleLevel", battle.battleLevel},
          {"nodesBought", battle.nodesBought},
          {"outcomeHash", Hex(battle.outcomeHash)},
          {"gameSeconds", battle.gameSeconds},
          {"wallSeconds", battle.wallSeconds}};
}

}  // namespace app
