/*
 * Tests buying a node through MetaUpgradeProgress: which purchases are refused, and that money and
 * index reach the disk together. The settings store is shared by the process, so the fixture
 * points it at a temporary folder, and Restart reopens that folder to see what was really saved.
 * The kill test repeats a purchase in a child process stopped around a file rename and then reads
 * what it left behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "engine/services/SettingsStore.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/progression/MetaUpgradeProgress.h"
#include "support/KillAtRename.h"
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

// As the store holds them, before the game's reading clamps them.
Progress Saved() { return {SettingsStore::GetInt("CurrentMoney", 0), SettingsStore::GetInt("MetaUpgradeIndex", -1)}; }

void Save(Progress progress) {
  PlayerPrefsManager::SetCurrentMoney(progress.money);
  PlayerPrefsManager::SetMetaUpgradeIndex(progress.metaUpgradeIndex);
}

// Lets gtest print the values when two Progress differ; it stands in the same namespace as
// Progress so that lookup by argument type finds it.
std::ostream& operator<<(std::ostream& out, const Progress& p) {
  return out << "money " << p.money << ", index " << p.metaUpgradeIndex;
}

class MetaUpgradeProgressTest : public ::testing::Test {
 protected:
  MetaUpgradeProgressTest() { SettingsStore::Open(save.Path()); }
  // The body runs before the member `save` is destroyed, so the store has left the folder by then.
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
  // Node 4 costs 300 + 4 x 100 = 700 and node 29 costs 3200. The locked and owned cases have 5000,
  // so money cannot be the reason for the refusal.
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

// Killed just before or just after each save of a purchase, the disk holds
// the money and node of before it or of after it, never one of each.
TEST_F(MetaUpgradeProgressTest, KilledAtEverySaveAPurchaseIsWholeOrAbsent) {
  if (!TracingAllowed()) GTEST_SKIP() << "this machine does not let a test trace its child";
  const Progress before{1000, 3};
  const Progress after{300, 4};
  auto purchase = [this] {
    SettingsStore::Open(save.Path());
    MetaUpgradeProgress::Buy(Node(4));
  };
  int killed = 0;
  // The loop has no bound of its own: once a purchase makes fewer than nth renames,
  // RunKilledAtRename returns false and the loop ends. With one save, nth = 1 is killed at both
  // moments and nth = 2 runs through, which gives the count of 2 below.
  for (int nth = 1;; ++nth) {
    bool finished = false;
    for (KillMoment moment : {KillMoment::kBeforeRename, KillMoment::kAfterRename}) {
      // Leaves the folder before its file is deleted, so that the next Open starts without the
      // last round's purchase.
      SettingsStore::OpenInMemory();
      std::filesystem::remove(save / "settings.json");
      SettingsStore::Open(save.Path());
      Save(before);
      SettingsStore::OpenInMemory();  // lets the purchasing child take the folder's lock
      if (!RunKilledAtRename(purchase, nth, moment)) {
        finished = true;
        break;
      }
      ++killed;
      Restart();
      const Progress left = Saved();
      // The rename puts the new file in place, so a kill before it must leave the old pair and a
      // kill after it the new one.
      EXPECT_TRUE(left == (moment == KillMoment::kBeforeRename ? before : after)) << "save " << nth << ": " << left;
    }
    if (finished) break;
  }
  EXPECT_EQ(killed, 2) << "a purchase is one save";
  // The round that ended the loop was not killed, so its purchase is on the disk.
  Restart();
  EXPECT_EQ(Saved(), after);
}

}  // namespace
