/*
 * Counts the owned nodes at the start of the track by type, once in the constructor, and works out
 * each bonus from those counts when asked.
 */
#include "game/progression/MetaUpgradeEffects.h"

#include <algorithm>

#include "game/common/PlayerPrefsManager.h"

namespace game {

MetaUpgradeEffects::MetaUpgradeEffects(const std::vector<UpgradeNodeData>& track, int32_t metaUpgradeIndex) {
  // An index of -1 gives no owned nodes, and one past the track is cut to its length. Adding 1 in
  // 64 bits keeps the largest index from overflowing.
  const int64_t owned = std::clamp<int64_t>(int64_t{metaUpgradeIndex} + 1, 0, static_cast<int64_t>(track.size()));
  for (int64_t i = 0; i < owned; ++i) {
    const UpgradeNodeData& node = track[static_cast<size_t>(i)];
    if (!node.MetaUpgradeSO) continue;
    const auto type = static_cast<size_t>(node.MetaUpgradeSO->Data.Type);
    // A type with no slot in the array is left out.
    if (type < ownedCounts_.size()) ++ownedCounts_[type];
  }
}

MetaUpgradeEffects MetaUpgradeEffects::ForSavedProgress(const MetaUpgradeListSO& catalogue) {
  return MetaUpgradeEffects(catalogue.UpgradeNodeDataList(), PlayerPrefsManager::MetaUpgradeIndex());
}

int32_t MetaUpgradeEffects::OwnedCount(UpgradeNodeType type) const {
  return ownedCounts_[static_cast<size_t>(type)];
}

float MetaUpgradeEffects::DamageMultiplier() const {
  // Nodes add up rather than compound: three give 1 + 0.25 × 3 = 1.75.
  return 1.0f + DAMAGE_PER_NODE * static_cast<float>(OwnedCount(UpgradeNodeType::PlayerDamage));
}

float MetaUpgradeEffects::FireRateMultiplier() const {
  return 1.0f + FIRE_RATE_PER_NODE * static_cast<float>(OwnedCount(UpgradeNodeType::PlayerFireRate));
}

int32_t MetaUpgradeEffects::BaseHealthBonus() const {
  return BASE_HEALTH_PER_NODE * OwnedCount(UpgradeNodeType::BaseHealth);
}

}  // namespace game
