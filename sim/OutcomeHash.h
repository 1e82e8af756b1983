#pragma once

#include <cstdint>

#include "engine/core/World.h"

namespace sim {

// A fingerprint of how a battle ended: where every living character,
// standing building and placed stratagem is, and the health each has left.
// Two runs of the same seed and input give the same value; any drift in
// what happened shows as a different one.
uint64_t OutcomeHash(const engine::World& world);

}  // namespace sim
