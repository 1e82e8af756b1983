#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// What the soldier's trigger contacts call on the map's set pieces and the
// creatures. The nest, the gem site and the creatures implement these on the
// objects their trigger volumes belong to, so the soldier needs no more of
// them than this.

// A nest, the parent of a volume tagged "AreaGranade".
class GrenadeTarget {
 public:
  virtual ~GrenadeTarget() = default;
  virtual engine::Transform* GranadeThrowTarget() const = 0;
  virtual void DestroyCave(float timeToDestroy) = 0;
};

// A gem site, on a volume tagged "CollectingMission".
class EnemySpawningSite {
 public:
  virtual ~EnemySpawningSite() = default;
  virtual void SpawnEnemies() = 0;
};

// A creature, the parent of a volume tagged "Enemy": the soldier has come
// into its reach, or left it.
class SoldierTouchTarget {
 public:
  virtual ~SoldierTouchTarget() = default;
  virtual void OnPlayerTouched(bool touching) = 0;
};

// The objects picked up together from a volume tagged "Gem".
class PickupList {
 public:
  virtual ~PickupList() = default;
  virtual std::vector<engine::GameObject*> List() const = 0;
};

}  // namespace game
