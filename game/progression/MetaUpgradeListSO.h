#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "game/progression/MetaUpgradeSO.h"

namespace game {

// One node of the meta-upgrade track.
struct UpgradeNodeData {
  int32_t ID = 0;
  int32_t Price = 0;
  engine::Asset<::game::MetaUpgradeSO> MetaUpgradeSO;  // the kind, shared

  void Reflect(engine::Reflector& r) {
    r.Field("ID", ID);
    r.Field("Price", Price);
    r.Field("MetaUpgradeSO", MetaUpgradeSO);
  }
};

// Where a node stands for a saved MetaUpgradeIndex.
enum class UpgradeNodeState : int32_t { Owned = 0, Next = 1, Locked = 2 };
UpgradeNodeState NodeState(int32_t nodeId, int32_t metaUpgradeIndex);

// The meta-upgrade catalogue: one linear track bought strictly in order.
// The track follows a fixed rule (node i has ID i, costs 300 + 100 × i and
// cycles base health, soldier damage, fire rate); a file that breaks it is
// rejected with the value the node should have.
class MetaUpgradeListSO final : public engine::DataAsset {
  ENGINE_ASSET(MetaUpgradeListSO)
 public:
  static int32_t NodePrice(int32_t id) { return 300 + 100 * id; }

  const std::vector<UpgradeNodeData>& UpgradeNodeDataList() const { return _upgradeNodeDataList; }

  // The kind the rule puts at list position `index`.
  const engine::Asset<MetaUpgradeSO>& KindAt(size_t index) const;

  void Reflect(engine::Reflector& r) override;
  void OnLoaded() override;

 private:
  static void CheckKindGiven(const char* field, const engine::Asset<MetaUpgradeSO>& kind);

  engine::Asset<MetaUpgradeSO> _healthUpgrade;
  engine::Asset<MetaUpgradeSO> _damageUpgrade;
  engine::Asset<MetaUpgradeSO> _fireRateUpgrade;
  std::vector<UpgradeNodeData> _upgradeNodeDataList;
};

}  // namespace game
