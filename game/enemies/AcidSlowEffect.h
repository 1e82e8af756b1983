#pragma once

#include "engine/core/Registry.h"

namespace game {

// The slow factor of the acid pools, shared by every pool and every slowed
// creature. The pool set up last decides it; it keeps its value for the
// world's time, also into the next battle.
struct AcidSlowEffect {
  float multiplier = 0.55f;

  static float& AcidSlowEffectMultiplier() { return engine::Lasting<AcidSlowEffect>().multiplier; }
};

}  // namespace game
