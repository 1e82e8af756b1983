#pragma once

namespace game {

// The slow factor of the acid pools, shared by every pool and every slowed
// creature. The pool set up last decides it; it keeps its value for the
// program, also into the next battle.
struct AcidSlowEffect {
  static inline float AcidSlowEffectMultiplier = 0.55f;
};

}  // namespace game
