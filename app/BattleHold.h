#pragma once

#include "engine/core/World.h"

namespace app {

// Hands a resumed battle back in the battle's own pause: its pause panel
// open, on top of whatever holds it already (the cards), from which the
// player goes on. Both the resumed game and any later replay of its log
// hold it alike, so the pause is part of the run. False when there is no
// battle to hold (it is over, or no panel is on screen).
bool HoldForThePlayer(engine::World& world);

}  // namespace app
