/*
 * Rejects a loaded table at its first entry below 1, naming that entry's index in the error; an
 * empty table passes.
 */
#include "game/progression/LevelXpTable.h"

#include <stdexcept>
#include <string>

namespace game {

void LevelXpTable::OnLoaded() {
  for (size_t i = 0; i < _levelsXp.size(); ++i) {
    if (_levelsXp[i] < 1) {
      throw std::invalid_argument("_levelsXp/" + std::to_string(i) + ": expected a positive XP amount, got " +
                                  std::to_string(_levelsXp[i]));
    }
  }
}

}  // namespace game
