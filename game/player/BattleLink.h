#pragma once

#include "engine/core/Registry.h"

namespace game {

class MetaUpgradeListSO;
class Player;

// What the soldier and his weapons need from the running battle: its mode,
// its end, the range ring, the camera shake and the meta-upgrade catalogue.
// The battle's manager (a component) registers itself when it wakes; with
// none registered, as in a bare test scene, the battle counts as running,
// nothing hears of its end and no meta node is owned.
class BattleLink : public engine::LivingSlot<BattleLink> {
 public:
  virtual ~BattleLink() = default;

  // Paused or not; the soldier holds still while time does.
  virtual bool IsGameOn() const = 0;
  virtual void GameOver() = 0;
  virtual void HideRangeCircle() = 0;
  virtual void StartCameraShake() = 0;
  // The catalogue the owned nodes are counted in; nullptr counts none.
  virtual const MetaUpgradeListSO* MetaUpgradeCatalogue() const = 0;

  // The battle's soldier, as its manager names him to the creatures; nullptr
  // without one.
  static Player* CurrentSoldier();
};

}  // namespace game
