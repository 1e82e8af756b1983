#pragma once

#include <cstdint>

#include "engine/core/Registry.h"

namespace game {

class CharacterBase;

// What the creatures and the wave director need from the running battle:
// whether it is on, the soldier and the victory. The battle's manager
// registers itself when it wakes; with none registered, as in a bare test
// scene, the battle counts as on, there is no soldier and nobody hears of
// the win.
class DefenceBattleLink : public engine::LivingSlot<DefenceBattleLink> {
 public:
  virtual ~DefenceBattleLink() = default;

  // True until the battle is won or lost; a paused battle is still on.
  virtual bool IsGameOn() const = 0;
  // The soldier, or nullptr.
  virtual CharacterBase* Soldier() const = 0;
  // The last wave is cleared; `currentWave` is the director's wave index.
  virtual void LevelCompleted(int32_t currentWave) = 0;
};

}  // namespace game
