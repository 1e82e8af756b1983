#pragma once

#include <limits>
#include <vector>

#include "engine/core/Subsystem.h"

namespace app {

// Holds a resumed battle still until the player is back: the battle is
// paused as its own pause does, and the next lifted touch or key lets it go
// on. A battle already paused by its cards, or already over, is left alone.
// Both the resumed game and any later replay of its log hold it alike, so
// the pause is part of the run.
class BattleHold : public engine::Subsystem {
 public:

  // Right after the input log, before the touch reaches the screen's buttons.
  int Order() const override { return std::numeric_limits<int>::min() + 1; }

  // True when the battle is now held.
  bool Hold();
  bool Holding() const { return holding_; }

  void ProcessInput(const std::vector<engine::InputEvent>& events) override;

 private:
  bool holding_ = false;
};

}  // namespace app
