#include "game/progression/MetaUpgradeProgress.h"

#include <algorithm>

#include "engine/services/SettingsStore.h"
#include "game/flow/PlayerPrefsManager.h"

namespace game {

using engine::SettingsStore;

int32_t MetaUpgradeProgress::LastOwnedId() { return std::max(PlayerPrefsManager::MetaUpgradeIndex(), -1); }

UpgradeNodeState MetaUpgradeProgress::StateOf(const UpgradeNodeData& node) { return NodeState(node.ID, LastOwnedId()); }

int32_t MetaUpgradeProgress::MoneyShortOf(const UpgradeNodeData& node) {
  const int64_t missing = int64_t{node.Price} - PlayerPrefsManager::CurrentMoney();
  return static_cast<int32_t>(std::max<int64_t>(missing, 0));
}

PurchaseOutcome MetaUpgradeProgress::Check(const UpgradeNodeData& node) {
  switch (StateOf(node)) {
    case UpgradeNodeState::Owned: return PurchaseOutcome::Owned;
    case UpgradeNodeState::Locked: return PurchaseOutcome::Locked;
    case UpgradeNodeState::Next: break;
  }
  return MoneyShortOf(node) > 0 ? PurchaseOutcome::NotEnoughMoney : PurchaseOutcome::Bought;
}

PurchaseOutcome MetaUpgradeProgress::Buy(const UpgradeNodeData& node) {
  const PurchaseOutcome outcome = Check(node);
  if (outcome != PurchaseOutcome::Bought) return outcome;
  for (const std::function<void()>& write : PurchaseWrites(node)) write();
  return outcome;
}

std::vector<std::function<void()>> MetaUpgradeProgress::PurchaseWrites(const UpgradeNodeData& node) {
  const int32_t nodeId = node.ID;
  const int32_t moneyLeft = PlayerPrefsManager::CurrentMoney() - node.Price;
  return {
      // The note first, its money before its node: once the node is noted, the purchase counts.
      [moneyLeft] { SettingsStore::SetInt(PURCHASE_MONEY_LEFT, moneyLeft); },
      [nodeId] { SettingsStore::SetInt(PURCHASE_NODE, nodeId); },
      [moneyLeft] { PlayerPrefsManager::SetCurrentMoney(moneyLeft); },
      [nodeId] { PlayerPrefsManager::SetMetaUpgradeIndex(nodeId); },
      [] { SettingsStore::SetInt(PURCHASE_NODE, NO_PURCHASE); },
  };
}

void MetaUpgradeProgress::FinishInterruptedPurchase() {
  const int32_t nodeId = SettingsStore::GetInt(PURCHASE_NODE, NO_PURCHASE);
  if (nodeId == NO_PURCHASE) return;
  // An index already at the node means the money went first and is right;
  // a note damaged past reading is dropped.
  const bool unfinished = nodeId >= 0 && nodeId > PlayerPrefsManager::MetaUpgradeIndex();
  if (unfinished && SettingsStore::HasKey(PURCHASE_MONEY_LEFT)) {
    PlayerPrefsManager::SetCurrentMoney(SettingsStore::GetInt(PURCHASE_MONEY_LEFT));
    PlayerPrefsManager::SetMetaUpgradeIndex(nodeId);
  }
  SettingsStore::SetInt(PURCHASE_NODE, NO_PURCHASE);
}

}  // namespace game
