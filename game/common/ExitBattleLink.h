#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Registry.h"

namespace game {

// What a battle gave, told when the soldier leaves it by the spaceship.
struct ExitEarnings {
  int32_t money = 0;
  int32_t kills = 0;
  int32_t currentWave = 0;  // the director's wave index
};

// The third end of a battle, besides the win and the defeat: the soldier has
// boarded the spaceship and the scene reloads, with no summary. The battle's
// manager registers itself when it wakes; with none registered, as in a bare
// test scene, the exit has no battle to end.
class ExitBattleLink : public engine::LivingSlot<ExitBattleLink> {
 public:
  virtual ~ExitBattleLink() = default;

  // Ends the battle and adds its money to the saved money (inside the
  // caller's settings batch, so it goes with the caller's writes); nothing
  // when the battle has already ended otherwise.
  virtual std::optional<ExitEarnings> EndByExit() = 0;
};

}  // namespace game
