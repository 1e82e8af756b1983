#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// The look of a short HUD message.
enum class QuickMessageType : int32_t { Warning = 0, Mission = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::QuickMessageType> {
  static constexpr std::string_view names[] = {"Warning", "Mission"};
};
