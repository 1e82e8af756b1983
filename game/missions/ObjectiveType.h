#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// What an objective is about: the mission's main goal, a nest, a sample.
enum class ObjectiveType : int32_t { Main = 0, Cave = 1, Sample = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::ObjectiveType> {
  static constexpr std::string_view names[] = {"Main", "Cave", "Sample"};
};
