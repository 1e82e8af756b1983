#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// How a creature attacks once it touches its target: bites, spits from
// range, or both (a Both creature bites on contact and its emitter still
// carries the ranged damage).
enum class AttackType : int32_t { Melee = 0, Range = 1, Both = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::AttackType> {
  static constexpr std::string_view names[] = {"Melee", "Range", "Both"};
};
