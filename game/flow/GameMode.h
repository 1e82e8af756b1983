#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// Where a battle stands: running, over (won or lost), or paused for a card.
enum class GameMode : int32_t { gameIsOn = 0, gameOver = 1, gameIsPaused = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::GameMode> {
  static constexpr std::string_view names[] = {"gameIsOn", "gameOver", "gameIsPaused"};
};
