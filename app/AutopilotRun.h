#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/CommandLine.h"
#include "engine/core/World.h"

namespace app {

// Lets the autopilot play `options.battles` battles from where the game
// stands and writes one JSON line per battle to `report`:
// see ResultLine.
// With --stats, a last line gives the frame cost of logic and physics.
void RunAutopilot(engine::World& world, const CommandLine& options, uint64_t seed, std::ostream& report);

}  // namespace app
