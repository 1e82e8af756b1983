#pragma once

#include <cstdint>

#include "game/progression/MetaUpgradeListSO.h"

namespace game {

// What a touch on a node's buy button comes to.
enum class PurchaseOutcome : int32_t { Bought, Owned, Locked, NotEnoughMoney };

// The player's place on the meta-upgrade track and the purchase of its next
// node. A purchase saves the money left and the node in one write, so the
// player never pays without the node or gets it for nothing.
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
};

}  // namespace game
