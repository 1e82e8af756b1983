#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// What one node of the meta-upgrade track gives.
enum class UpgradeNodeType : int32_t { PlayerDamage = 0, BaseHealth = 1, PlayerFireRate = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::UpgradeNodeType> {
  static constexpr std::string_view names[] = {"PlayerDamage", "BaseHealth", "PlayerFireRate"};
};
