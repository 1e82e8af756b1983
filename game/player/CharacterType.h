#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// The side that deals damage or fires a bullet. The soldier and everything
// the player deploys fight as Player; the creatures as Enemy.
enum class CharacterType : int32_t { Player = 0, Enemy = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::CharacterType> {
  static constexpr std::string_view names[] = {"Player", "Enemy"};
};
