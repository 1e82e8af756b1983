#pragma once

#include <string_view>

#include "engine/core/Input.h"
#include "engine/core/Reflect.h"

namespace engine {

// Keys read by name in designer data ("Return", "Num1").
template <>
struct EnumNames<Key> {
  static constexpr std::string_view names[] = {"None", "Return", "Escape", "Space", "Up", "Down", "Left", "Right", "W",
                                               "A",    "S",      "D",      "Num1",  "Num2", "Num3", "Num4", "F1", "F2", "P", "R", "M"};
};

}  // namespace engine
