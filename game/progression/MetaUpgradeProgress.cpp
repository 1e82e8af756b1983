/*
 * Decides whether a track node can be bought and carries out the purchase, reading the saved money
 * and index afresh on each call. Buy acts on the outcome of Check, so both follow one rule.
 */
#include "game/progression/MetaUpgradeProgress.h"

#include <algorithm>

#include "game/common/PlayerPrefsManager.h"

namespace game {

int32_t MetaUpgradeProgress::LastOwnedId() { return std::max(PlayerPrefsManager::MetaUpgradeIndex(), -1); }

UpgradeNodeState MetaUpgradeProgress::StateOf(const UpgradeNodeData& node) { return NodeState(node.ID, LastOwnedId()); }

int32_t MetaUpgradeProgress::MoneyShortOf(const UpgradeNodeData& node) {
  // A price of 500 with 350 saved leaves 150 missing; with 900 saved, the negative difference
  // becomes 0.
  const int64_t missing = int64_t{node.Price} - PlayerPrefsManager::CurrentMoney();
  return static_cast<int32_t>(std::max<int64_t>(missing, 0));
}

PurchaseOutcome MetaUpgradeProgress::Check(const UpgradeNodeData& node) {
  // The place on the track comes before money, so a locked node answers Locked even when the
  // player is short.
  switch (StateOf(node)) {
    case UpgradeNodeState::Owned: return PurchaseOutcome::Owned;
    case UpgradeNodeState::Locked: return PurchaseOutcome::Locked;
    case UpgradeNodeState::Next: break;
  }
  return MoneyShortOf(node) > 0 ? PurchaseOutcome::NotEnoughMoney : PurchaseOutcome::Bought;
}

PurchaseOutcome MetaUpgradeProgress::Buy(const UpgradeNodeData& node) {
  const PurchaseOutcome outcome = Check(node);
  if (outcome == PurchaseOutcome::Bought) {
    PlayerPrefsManager::SetMoneyAndMetaUpgradeIndex(PlayerPrefsManager::CurrentMoney() - node.Price, node.ID);
  }
  return outcome;
}

}  // namespace game
