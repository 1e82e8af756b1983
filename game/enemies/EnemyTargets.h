#pragma once

#include <cstdint>

#include "engine/core/Registry.h"

namespace engine {
class Transform;
}

namespace game {

// What a creature needs of the wave director: its health and bite grown with
// the wave, and the base it walks to. The director registers itself when it
// wakes; with none, as in a bare test scene, a creature keeps its own numbers
// and has no base.
class EnemyWaveLink : public engine::LivingSlot<EnemyWaveLink> {
 public:
  virtual ~EnemyWaveLink() = default;
  virtual int32_t GetHealthBasedOnWave(int32_t baseHealth) const = 0;
  virtual int32_t GetDamageBasedOnWave(int32_t baseDamage) const = 0;
  // The main tower's, or nullptr.
  virtual engine::Transform* BaseTransform() const = 0;
};

// A building a creature bites (the base, a barricade): once it has fallen
// the creature looks for another target.
class EnemyTargetBuilding {
 public:
  virtual ~EnemyTargetBuilding() = default;
  virtual bool IsDestroyed() const = 0;
};

}  // namespace game
