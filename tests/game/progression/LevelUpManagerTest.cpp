/*
 * Tests how XP becomes levels in LevelUpManager and what its static events tell the XP bar and the
 * battle. MakeManager feeds a table through JsonReader with OneAsset as the resolver, so a manager
 * gets its thresholds by asset name, as from a scene. The table test reads the resulting level and
 * ratio, while the fixture's Listen turns events into strings in `told`, which records their order
 * too. Listen has to run before the AddXp or Frame whose events a test wants to see.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/JsonReader.h"
#include "game/progression/LevelUpManager.h"

using engine::World;
using game::LevelUpManager;
using game::LevelXpTable;

namespace {

// Knows one data asset by its name.
class OneAsset final : public engine::DataResolver {
 public:
  explicit OneAsset(std::shared_ptr<engine::DataAsset> asset) : asset_(std::move(asset)) {}
  engine::GameObject* FindObject(std::string_view) const override { return nullptr; }
  engine::GameObject* FindTemplate(std::string_view) const override { return nullptr; }
  // Reads the name through asset_ at each lookup, so the resolver must be built with a non-null
  // asset. Any other name gives null.
  std::shared_ptr<engine::DataAsset> FindAsset(std::string_view name) const override {
    return name == asset_->AssetName() ? asset_ : nullptr;
  }
  std::string_view PathScope() const override { return "the test"; }

 private:
  std::shared_ptr<engine::DataAsset> asset_;
};

// A manager given its XP table as a scene file gives it.
LevelUpManager& MakeManager(World& world, std::vector<int32_t> levelsXp, const char* name = "LevelUp") {
  auto table = std::make_shared<LevelXpTable>();
  // OneAsset compares against this name, so it has to match the "_levelsXp" value read below.
  table->SetAssetName("TestXp");
  table->SetLevelsXp(std::move(levelsXp));
  auto& manager = world.CreateObject(name).AddComponent<LevelUpManager>();
  const OneAsset resolver(table);
  engine::JsonReader::ReadAll(manager, nlohmann::json{{"_levelsXp", "TestXp"}}, "scenes/Test.json", resolver);
  return manager;
}

// What the HUD and the GameManager would be told, in order.
class LevelUpManagerTest : public ::testing::Test {
 protected:
  World world;
  // Declared after `world`, since members are initialised in order and this object is created in
  // it.
  engine::GameObject& hud = world.CreateObject("Hud");
  std::vector<std::string> told;

  LevelUpManager& Listen(LevelUpManager& manager) {
    // The level is read from the manager inside the callback, so the entry shows that the event is
    // raised before CurrentLevel moves on: "new level 1 from 0".
    LevelUpManager::OnNewLevel().AddListener(hud, [this, &manager](int32_t level) {
      told.push_back("new level " + std::to_string(level) + " from " + std::to_string(manager.CurrentLevel()));
    });
    LevelUpManager::OnXpBarLevel().AddListener(hud, [this](int32_t level) {
      told.push_back("bar level " + std::to_string(level));
    });
    LevelUpManager::OnXpBarProgress().AddListener(hud, [this](float ratio) {
      told.push_back("bar progress " + std::to_string(ratio));
    });
    return manager;
  }
};

TEST(LevelUpManagerTableTest, XpRaisesTheLevelByTheTable) {
  struct Case {
    const char* name;
    std::vector<int32_t> levelsXp;
    std::vector<int32_t> pickups;
    int32_t level;
    float ratio;
  };
  // XP beyond a threshold counts toward the next one. With {40, 60} and three pickups of 25 the
  // total is 75: 40 go to level 1, and 35 of the next 60 remain. Once the table is used up, or
  // when it is empty, the ratio stays 0 however much XP comes in.
  const Case cases[] = {
      {"worked example", {10, 20, 30}, {12}, 1, 0.1f},
      {"worked example, further", {10, 20, 30}, {12, 18}, 2, 0.0f},
      {"one short of the threshold", {40, 60}, {39}, 0, 39.0f / 40},
      {"exactly the threshold", {40, 60}, {39, 1}, 1, 0.0f},
      {"surplus carries over", {40, 60}, {25, 25, 25}, 1, 35.0f / 60},
      {"two thresholds at once", {40, 60, 90}, {105}, 2, 5.0f / 90},
      {"last level", {10, 20}, {30}, 2, 0.0f},
      {"past the last level", {10, 20}, {30, 500}, 2, 0.0f},
      {"empty table", {}, {100}, 0, 0.0f},
  };
  for (const Case& c : cases) {
    World fresh;
    LevelUpManager& manager = MakeManager(fresh, c.levelsXp);
    for (int32_t xp : c.pickups) manager.AddXp(xp);
    EXPECT_EQ(manager.CurrentLevel(), c.level) << c.name;
    EXPECT_FLOAT_EQ(manager.GetNextLevelXpRatio(), c.ratio) << c.name;
  }
}

TEST_F(LevelUpManagerTest, OnePickupOverTwoThresholdsLevelsUpTwiceInOrder) {
  LevelUpManager& manager = Listen(MakeManager(world, {40, 60, 90}));
  manager.AddXp(105);
  EXPECT_EQ(told, (std::vector<std::string>{
                      "new level 1 from 0",  // the overlay opens and the battle pauses before the level moves on
                      "bar level 1",
                      "new level 2 from 1",
                      "bar level 2",
                      "bar progress " + std::to_string(5.0f / 90),
                  }));
}

TEST_F(LevelUpManagerTest, AtTheLastLevelFurtherXpChangesNothingVisible) {
  LevelUpManager& manager = Listen(MakeManager(world, {10, 20}));
  manager.AddXp(30);
  // The 30 XP used up the table, 10 + 20; clearing leaves just the events of the second pickup.
  told.clear();
  manager.AddXp(45);
  EXPECT_EQ(told, (std::vector<std::string>{"bar progress " + std::to_string(0.0f)}));
}

TEST_F(LevelUpManagerTest, BattleStartShowsAnEmptyBarAtTheFirstLevel) {
  Listen(MakeManager(world, {40, 60}));
  world.Frame();
  EXPECT_EQ(told, (std::vector<std::string>{"bar progress " + std::to_string(0.0f), "bar level 0"}));
}

TEST_F(LevelUpManagerTest, FirstLivingManagerIsTheInstance) {
  LevelUpManager& first = Listen(MakeManager(world, {40}));
  engine::Ref<LevelUpManager> duplicate = &MakeManager(world, {40}, "Duplicate");
  EXPECT_EQ(LevelUpManager::Instance(), &first);
  // The events are static, so a bar update from the duplicate would land in `told` as well; two
  // entries are the progress and the level of one manager.
  world.Frame();
  EXPECT_FALSE(duplicate) << "a duplicate destroys its own object";
  EXPECT_EQ(told.size(), 2u) << "and leaves the XP bar to the first";

  engine::Destroy(first.GetGameObject());
  world.Frame();
  EXPECT_EQ(LevelUpManager::Instance(), nullptr);
  LevelUpManager& next = MakeManager(world, {40}, "Next battle");
  EXPECT_EQ(LevelUpManager::Instance(), &next);
}

TEST_F(LevelUpManagerTest, NeededXpIsTheTableEntry) {
  LevelUpManager& manager = MakeManager(world, {40, 60, 90});
  // Levels count from 0, so 1 picks the second entry: the XP that leads from level 1 to level 2.
  EXPECT_EQ(manager.GetNeededLevelXp(1), 60);
  EXPECT_EQ(manager.LevelsXP(), (std::vector<int32_t>{40, 60, 90}));
}

}  // namespace
