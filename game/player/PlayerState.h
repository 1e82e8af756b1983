#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// What the soldier is doing. IsRunning is never entered (running is told by
// the speed); IsRagdolling means he is out of play, boarding the spaceship.
enum class PlayerState : int32_t {
  IsIdle = 0,
  IsRunning = 1,
  IsShooting = 2,
  IsDeployingStratagem = 3,
  IsThrowingGrenade = 4,
  IsRagdolling = 5,
};

}  // namespace game

template <>
struct engine::EnumNames<game::PlayerState> {
  static constexpr std::string_view names[] = {"IsIdle",           "IsRunning",         "IsShooting",
                                               "IsDeployingStratagem", "IsThrowingGrenade", "IsRagdolling"};
};
