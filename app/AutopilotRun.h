#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/CommandLine.h"
#include "engine/core/World.h"

namespace app {

// Lets the autopilot play `options.battles` battles from where the game
// stands and writes one JSON line per battle to `report`:
// {"result":"win","level":1,"wavesReached":7,"kills":180,"money":410,
//  "savedMoney":410,"stratagems":{"Sentry":3},"outcomeHash":"9c0e5d1a2b3f4e67",
//  "gameSeconds":352.1,"wallSeconds":0.61}
// With --stats, a last line gives the frame cost of logic and physics.
void RunAutopilot(engine::World& world, const CommandLine& options, uint64_t seed, std::ostream& report);

}  // namespace app
