#pragma once

#include "engine/core/Registry.h"

namespace game {

// Whether the main menu offers to go on with a battle that a killed run left
// unfinished, and whether the player took the offer. The app makes the
// offer when it finds such a battle and goes on with it once taken.
struct ResumeOffer {
  bool offered = false;
  bool taken = false;

  static ResumeOffer& Current() { return engine::Lasting<ResumeOffer>(); }
};

}  // namespace game
