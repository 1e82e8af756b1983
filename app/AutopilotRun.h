#pragma once

#include <cstdint>
#include <iosfwd>

#include "app/CommandLine.h"
#include "engine/core/World.h"

namespace app {

class Resume;

// Lets the autopilot play `options.battles` battles from where the game
// stands and writes one JSON line per battle to `report`:
// see ResultLine.
// With --stats, a last line gives the frame cost of logic and physics.
// With `resume`, the first frames are its log's, the autopilot looking on
// (and touching as the log did), and it plays on from the log's last frame.
void RunAutopilot(engine::World& world, const CommandLine& options, uint64_t seed, std::ostream& report,
                  Resume* resume = nullptr);

}  // namespace app
