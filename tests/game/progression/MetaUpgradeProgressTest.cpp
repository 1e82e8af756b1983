#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/services/SettingsStore.h"
#include "game/flow/PlayerPrefsManager.h"
#include "game/progression/MetaUpgradeProgress.h"
#include "support/TempFolder.h"

namespace {

using engine::SettingsStore;
using game::MetaUpgradeProgress;
using game::PlayerPrefsManager;
using game::PurchaseOutcome;
using game::UpgradeNodeData;

// Node `id` as the catalogue rule prices it.
UpgradeNodeData Node(int32_t id) { return {id, 300 + 100 * id, {}}; }

struct Progress {
  int32_t money;
  int32_t metaUpgradeIndex;
  bool operator==(const Progress&) const = default;
};

Progress Saved() { return {PlayerPrefsManager::CurrentMoney(), PlayerPrefsManager::MetaUpgradeIndex()}; }

void Save(Progress progress) {
  PlayerPrefsManager::SetCurrentMoney(progress.money);
  PlayerPrefsManager::SetMetaUpgradeIndex(progress.metaUpgradeIndex);
}

std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << "money " << p.money << ", index " << p.metaUpgradeIndex;
}

class MetaUpgradeProgressTest : public ::testing::Test {
 protected:
  MetaUpgradeProgressTest() { SettingsStore::Open(save.Path()); }
  ~MetaUpgradeProgressTest() override { SettingsStore::OpenInMemory(); }

  // The game killed and started again: only what reached the disk is left.
  void Restart() { SettingsStore::Open(save.Path()); }

  TempFolder save;
};

TEST_F(MetaUpgradeProgressTest, OnlyTheNextNodeSellsAndOnlyForItsPrice) {
  struct Case {
    const char* name;
    Progress before;
    int32_t node;
    PurchaseOutcome outcome;
    Progress after;
  };
  const Case cases[] = {
      {"first node with money to spare", {1000, -1}, 0, PurchaseOutcome::Bought, {700, 0}},
      {"money exactly the price", {700, 3}, 4, PurchaseOutcome::Bought, {0, 4}},
      {"one short", {699, 3}, 4, PurchaseOutcome::NotEnoughMoney, {699, 3}},
      {"debt from a damaged save", {-50, -1}, 0, PurchaseOutcome::NotEnoughMoney, {-50, -1}},
      {"a node beyond the next", {5000, 3}, 5, PurchaseOutcome::Locked, {5000, 3}},
      {"a node already owned", {5000, 3}, 3, PurchaseOutcome::Owned, {5000, 3}},
      {"an index damaged below -1 sells node 0 again", {400, -7}, 0, PurchaseOutcome::Bought, {100, 0}},
      {"the last node", {3200, 28}, 29, PurchaseOutcome::Bought, {0, 29}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore::DeleteAll();
    Save(c.before);
    EXPECT_EQ(MetaUpgradeProgress::Check(Node(c.node)), c.outcome) << "checking buys nothing";
    EXPECT_EQ(Saved(), c.before);
    EXPECT_EQ(MetaUpgradeProgress::Buy(Node(c.node)), c.outcome);
    EXPECT_EQ(Saved(), c.after);
    Restart();
    EXPECT_EQ(Saved(), c.after) << "the purchase is on the disk at once";
  }
}

// The game killed after each write of a purchase in turn: at the next start
// the player has either the money or the node, never neither or both.
TEST_F(MetaUpgradeProgressTest, PurchaseCutShortAfterAnyWriteFinishesAtTheNextStart) {
  const Progress before{1000, 3};
  const Progress bought{300, 4};
  const size_t writeCount = MetaUpgradeProgress::PurchaseWrites(Node(4)).size();
  for (size_t done = 0; done <= writeCount; ++done) {
    SCOPED_TRACE(::testing::Message() << done << " of " << writeCount << " writes made");
    SettingsStore::DeleteAll();
    Save(before);
    const std::vector<std::function<void()>> writes = MetaUpgradeProgress::PurchaseWrites(Node(4));
    for (size_t i = 0; i < done; ++i) writes[i]();
    Restart();
    MetaUpgradeProgress::FinishInterruptedPurchase();
    const Progress repaired = Saved();
    EXPECT_TRUE(repaired == before || repaired == bought) << repaired;

    // A battle later: its money stays whatever the next start finds.
    PlayerPrefsManager::SetCurrentMoney(repaired.money + 40);
    Restart();
    MetaUpgradeProgress::FinishInterruptedPurchase();
    EXPECT_EQ(Saved(), (Progress{repaired.money + 40, repaired.metaUpgradeIndex})) << "finished once, not again";
  }
}

TEST_F(MetaUpgradeProgressTest, DamagedPurchaseNoteKeepsTheProgressThatCanBeRead) {
  struct Case {
    const char* name;
    const char* settings;
    Progress expected;
  };
  const Case cases[] = {
      {"note without the money left, which the store could not read",
       R"({"CurrentMoney": 1000, "MetaUpgradeIndex": 3, "MetaUpgradePurchaseNode": 4, "MetaUpgradePurchaseMoneyLeft": "x"})",
       {1000, 3}},
      {"index lost to damage, note complete",
       R"({"CurrentMoney": 300, "MetaUpgradeIndex": 4.5, "MetaUpgradePurchaseNode": 4, "MetaUpgradePurchaseMoneyLeft": 300})",
       {300, 4}},
      {"note naming no node", R"({"CurrentMoney": 900, "MetaUpgradeIndex": 2, "MetaUpgradePurchaseNode": -6,
                                 "MetaUpgradePurchaseMoneyLeft": 0})",
       {900, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SettingsStore::OpenInMemory();
    for (const auto& entry : std::filesystem::directory_iterator(save.Path())) std::filesystem::remove(entry.path());
    WriteFile(save / "settings.json", c.settings);
    Restart();
    MetaUpgradeProgress::FinishInterruptedPurchase();
    EXPECT_EQ(Saved(), c.expected);
    EXPECT_EQ(SettingsStore::GetInt("MetaUpgradePurchaseNode", -1), -1) << "the note is done with";
  }
}

}  // namespace
