#pragma once

#include <cstddef>
#include <cstdint>

namespace sim {

// Puts `count` extra creatures of every kind in the enemy list around the
// battle map, 10 to 30 m from the tower, for measuring a crowded frame.
// Throws std::runtime_error when the data has no enemy list.
void SpawnStressEnemies(size_t count, uint64_t seed);

}  // namespace sim
