#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// A label of what a creature is doing; the behaviour itself follows its
// flags. Patrolling is never entered.
enum class EnemyState : int32_t { Idle = 0, Patrolling = 1, Aggressive = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::EnemyState> {
  static constexpr std::string_view names[] = {"Idle", "Patrolling", "Aggressive"};
};
