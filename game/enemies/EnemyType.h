#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// The three creatures; the key of the enemy list's template lookup.
enum class EnemyType : int32_t { Enemy_01_Scorpion = 0, Enemy_02_Arachnoid = 1, Enemy_03_Magantis = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::EnemyType> {
  static constexpr std::string_view names[] = {"Enemy_01_Scorpion", "Enemy_02_Arachnoid", "Enemy_03_Magantis"};
};
