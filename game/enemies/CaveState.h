/*
 * Tells whether a cave still stands or has been destroyed.
 */
#pragma once

#include <cstdint>

namespace game {

enum class CaveState : int32_t { Active = 0, Destroyed = 1 };

}  // namespace game
