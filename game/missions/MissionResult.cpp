/*
 * Formats a result as one line: money 50 and 2 of 3 objectives end in "+50 MONEY  OBJECTIVES 2/3".
 */
#include "game/missions/MissionResult.h"

namespace game {

std::string MissionResult::BannerText() const {
  return "MISSION DONE  +" + std::to_string(money) + " MONEY  OBJECTIVES " + std::to_string(objectivesDone) + "/" +
         std::to_string(objectivesCount);
}

}  // namespace game
