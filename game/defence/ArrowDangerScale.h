#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// How dangerous an incoming group looks on its objective arrow; None makes
// no arrow.
enum class ArrowDangerScale : int32_t { Small = 0, Medium = 1, High = 2, None = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::ArrowDangerScale> {
  static constexpr std::string_view names[] = {"Small", "Medium", "High", "None"};
};
