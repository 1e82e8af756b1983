#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "game/progression/MetaUpgradeListSO.h"

namespace game {

// What the owned part of the meta-upgrade track gives in a battle. The
// soldier and the tower read it once at start-up; a purchase counts from the
// next battle. The bonuses per node are fixed, whatever the pop-up texts say.
class MetaUpgradeEffects {
 public:
  static constexpr float DAMAGE_PER_NODE = 0.25f;
  static constexpr float FIRE_RATE_PER_NODE = 0.05f;
  static constexpr int32_t BASE_HEALTH_PER_NODE = 250;

  // The first MetaUpgradeIndex + 1 nodes of `track` are owned; each counts
  // by the kind of its own asset.
  MetaUpgradeEffects(const std::vector<UpgradeNodeData>& track, int32_t metaUpgradeIndex);
  // The same for the saved MetaUpgradeIndex.
  static MetaUpgradeEffects ForSavedProgress(const MetaUpgradeListSO& catalogue);

  int32_t OwnedCount(UpgradeNodeType type) const;

  // Set on the soldier's bullet template (its _damageUpgradePercentage).
  float DamageMultiplier() const;
  // Set on the soldier's gun (its _fireRateUpgradePercentage).
  float FireRateMultiplier() const;
  // Added once to the tower's designer-set default health.
  int32_t BaseHealthBonus() const;

 private:
  std::array<int32_t, 3> ownedCounts_{};  // by UpgradeNodeType
};

}  // namespace game
