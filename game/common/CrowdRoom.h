#pragma once

#include <cstddef>

namespace game {

// The room a list of the creatures touching one thing (a blast, a pool, the
// tower) takes when its copy is made: the most that crowd round at once in a
// battle, with a margin, so that a crowd grows no list in play.
inline constexpr std::size_t CROWD_ROOM = 64;

}  // namespace game
