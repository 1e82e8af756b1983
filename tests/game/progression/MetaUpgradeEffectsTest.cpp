/*
 * Checks what bought upgrade nodes give a battle and how a node's state follows from the saved
 * index. The index is the ID of the last node bought, with -1 for none, so the owned nodes are the
 * start of the track up to that ID. The tracks are built in memory, with RuleTrack repeating the
 * health, damage, fire rate cycle, and no save or asset file takes part.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

#include "game/progression/MetaUpgradeEffects.h"

using game::MetaUpgradeEffects;
using game::MetaUpgradeSO;
using game::UpgradeNodeData;
using game::UpgradeNodeState;
using game::UpgradeNodeType;

namespace {

engine::Asset<MetaUpgradeSO> Kind(UpgradeNodeType type) {
  auto kind = std::make_shared<MetaUpgradeSO>();
  kind->Data.Type = type;
  return engine::Asset<MetaUpgradeSO>(kind);
}

// A track of `count` nodes as the catalogue rule lays it out.
std::vector<UpgradeNodeData> RuleTrack(int32_t count) {
  const engine::Asset<MetaUpgradeSO> kinds[] = {Kind(UpgradeNodeType::BaseHealth), Kind(UpgradeNodeType::PlayerDamage),
                                                Kind(UpgradeNodeType::PlayerFireRate)};
  std::vector<UpgradeNodeData> track;
  for (int32_t id = 0; id < count; ++id) track.push_back({id, 300 + 100 * id, kinds[id % 3]});
  return track;
}

TEST(MetaUpgradeEffectsTest, OwnedNodesGiveFixedBonusesPerKind) {
  struct Case {
    const char* name;
    int32_t nodes;
    int32_t metaUpgradeIndex;
    float damage;
    float fireRate;
    int32_t health;
  };
  // Bonuses add up per node and do not compound. Nodes 0 to 4 hold two health, two damage and one
  // fire rate: 2 x 250 = 500, 1 + 2 x 0.25 = 1.5 and 1 + 0.05. The largest index matters because
  // counting owned nodes as index + 1 would overflow there.
  const Case cases[] = {
      {"nothing bought", 30, -1, 1.0f, 1.0f, 0},
      {"node 0 bought", 30, 0, 1.0f, 1.0f, 250},
      {"nodes 0 to 4", 30, 4, 1.5f, 1.05f, 500},
      {"every node, the last one too", 30, 29, 3.5f, 1.5f, 2500},
      {"index past the last ID", 30, 100, 3.5f, 1.5f, 2500},
      {"largest index", 30, std::numeric_limits<int32_t>::max(), 3.5f, 1.5f, 2500},
      {"index below -1", 30, -5, 1.0f, 1.0f, 0},
      {"empty catalogue", 0, 10, 1.0f, 1.0f, 0},
  };
  for (const Case& c : cases) {
    const MetaUpgradeEffects effects(RuleTrack(c.nodes), c.metaUpgradeIndex);
    EXPECT_FLOAT_EQ(effects.DamageMultiplier(), c.damage) << c.name;
    EXPECT_FLOAT_EQ(effects.FireRateMultiplier(), c.fireRate) << c.name;
    EXPECT_EQ(effects.BaseHealthBonus(), c.health) << c.name;
  }
}

TEST(MetaUpgradeEffectsTest, KindComesFromTheNodesAssetNotItsPosition) {
  const engine::Asset<MetaUpgradeSO> damage = Kind(UpgradeNodeType::PlayerDamage);
  // Index 2 covers all three nodes, so the last one is owned too and must be passed over, having
  // no asset to read a kind from.
  const std::vector<UpgradeNodeData> track = {{0, 300, damage}, {1, 400, damage}, {2, 500, {}}};
  const MetaUpgradeEffects effects(track, 2);
  EXPECT_EQ(effects.OwnedCount(UpgradeNodeType::PlayerDamage), 2);
  EXPECT_EQ(effects.OwnedCount(UpgradeNodeType::BaseHealth), 0) << "node 0 is damage here";
  EXPECT_EQ(effects.OwnedCount(UpgradeNodeType::PlayerFireRate), 0) << "a node without a kind gives nothing";
}

TEST(MetaUpgradeEffectsTest, NodeStateFollowsTheSavedIndex) {
  struct Case {
    int32_t id;
    int32_t metaUpgradeIndex;
    UpgradeNodeState state;
  };
  // Nodes up to the index are owned, index + 1 is next and the rest are locked, so at -1 node 0 is
  // next.
  const Case cases[] = {
      {0, -1, UpgradeNodeState::Next},  {1, -1, UpgradeNodeState::Locked}, {0, 0, UpgradeNodeState::Owned},
      {4, 4, UpgradeNodeState::Owned},  {5, 4, UpgradeNodeState::Next},    {6, 4, UpgradeNodeState::Locked},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::NodeState(c.id, c.metaUpgradeIndex), c.state) << "node " << c.id << " at index " << c.metaUpgradeIndex;
  }
}

}  // namespace
