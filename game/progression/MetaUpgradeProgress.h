#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "game/progression/MetaUpgradeListSO.h"

namespace game {

// What a touch on a node's buy button comes to.
enum class PurchaseOutcome : int32_t { Bought, Owned, Locked, NotEnoughMoney };

// The player's place on the meta-upgrade track and the purchase of its next
// node. Money and index are two keys of the settings store, and each write
// reaches the disk on its own. So a purchase first notes what it will save;
// a game killed between the writes finishes the purchase at its next start,
// and the player never pays without the node or gets it for nothing.
class MetaUpgradeProgress {
 public:
  MetaUpgradeProgress() = delete;

  // The saved MetaUpgradeIndex, read as -1 when damaged below it, so the
  // first node is on sale again.
  static int32_t LastOwnedId();
  static UpgradeNodeState StateOf(const UpgradeNodeData& node);
  // Money still missing for `node`; 0 when the saved money covers its price.
  static int32_t MoneyShortOf(const UpgradeNodeData& node);

  // What Buy would do now, without buying.
  static PurchaseOutcome Check(const UpgradeNodeData& node);
  // Pays for `node` and makes it owned when it is next on sale and the
  // money covers it; otherwise changes nothing.
  static PurchaseOutcome Buy(const UpgradeNodeData& node);
  // The writes Buy makes for `node`, in order, each a save of its own.
  static std::vector<std::function<void()>> PurchaseWrites(const UpgradeNodeData& node);

  // Completes a purchase that a killed game left between its writes; a
  // completed or never-started purchase is left as it is. Run at start-up.
  static void FinishInterruptedPurchase();

 private:
  // The purchase under way: the node being bought (-1 when none) and the
  // money left after it.
  static constexpr const char* PURCHASE_NODE = "MetaUpgradePurchaseNode";
  static constexpr const char* PURCHASE_MONEY_LEFT = "MetaUpgradePurchaseMoneyLeft";
  static constexpr int32_t NO_PURCHASE = -1;
};

}  // namespace game
