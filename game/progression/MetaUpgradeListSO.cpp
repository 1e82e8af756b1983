/*
 * Checks a loaded upgrade catalogue against its fixed rule and tells where a node stands for a
 * saved index. OnLoaded first makes sure that all three kinds are named, then compares each node's
 * ID, price and kind with what its position calls for. The first mismatch throws, with the path of
 * the field at fault.
 */
#include "game/progression/MetaUpgradeListSO.h"

#include <stdexcept>
#include <string>

namespace game {
namespace {

// Node 4's price, for example, is reported as _upgradeNodeDataList/4/Price.
std::string NodeField(size_t index, const char* field) {
  return "_upgradeNodeDataList/" + std::to_string(index) + "/" + field;
}

}  // namespace

// With a saved index of 2, nodes 0 to 2 are Owned, 3 is Next and 4 is Locked; with -1, node 0 is
// Next.
UpgradeNodeState NodeState(int32_t nodeId, int32_t metaUpgradeIndex) {
  if (nodeId <= metaUpgradeIndex) return UpgradeNodeState::Owned;
  // The sum can't overflow: getting here means nodeId is above metaUpgradeIndex.
  if (nodeId == metaUpgradeIndex + 1) return UpgradeNodeState::Next;
  return UpgradeNodeState::Locked;
}

const engine::Asset<MetaUpgradeSO>& MetaUpgradeListSO::KindAt(size_t index) const {
  switch (index % 3) {
    case 0: return _healthUpgrade;
    case 1: return _damageUpgrade;
    default: return _fireRateUpgrade;
  }
}

void MetaUpgradeListSO::Reflect(engine::Reflector& r) {
  r.Field("_healthUpgrade", _healthUpgrade);
  r.Field("_damageUpgrade", _damageUpgrade);
  r.Field("_fireRateUpgrade", _fireRateUpgrade);
  r.Field("_upgradeNodeDataList", _upgradeNodeDataList);
}

void MetaUpgradeListSO::CheckKindGiven(const char* field, const engine::Asset<MetaUpgradeSO>& kind) {
  if (!kind) throw std::invalid_argument(std::string(field) + ": expected the name of a MetaUpgradeSO asset");
}

void MetaUpgradeListSO::OnLoaded() {
  // Only names here: the kinds' own fields may not be loaded yet.
  CheckKindGiven("_healthUpgrade", _healthUpgrade);
  CheckKindGiven("_damageUpgrade", _damageUpgrade);
  CheckKindGiven("_fireRateUpgrade", _fireRateUpgrade);
  for (size_t i = 0; i < _upgradeNodeDataList.size(); ++i) {
    const UpgradeNodeData& node = _upgradeNodeDataList[i];
    const auto id = static_cast<int32_t>(i);
    if (node.ID != id) {
      throw std::invalid_argument(NodeField(i, "ID") + ": expected " + std::to_string(id) + " (the node's position), got " +
                                  std::to_string(node.ID));
    }
    if (node.Price != NodePrice(id)) {
      throw std::invalid_argument(NodeField(i, "Price") + ": expected " + std::to_string(NodePrice(id)) +
                                  " (300 + 100 x ID), got " + std::to_string(node.Price));
    }
    // Position 4 gives 4 % 3 = 1, the damage kind. The kinds were checked above, so a node without
    // a name can't match a kind without one.
    const engine::Asset<MetaUpgradeSO>& kind = KindAt(i);
    if (node.MetaUpgradeSO.Name() != kind.Name()) {
      throw std::invalid_argument(NodeField(i, "MetaUpgradeSO") + ": expected \"" + kind.Name() +
                                  "\" (health, damage, fire rate in turn), got \"" + node.MetaUpgradeSO.Name() + "\"");
    }
  }
}

}  // namespace game
