/*
 * Loads the shipped progression assets through the real ResourceStore and checks both their
 * numbers and the loader's messages about spoiled ones. The fixture copies the assets into a
 * folder of the test's own and adds a minimal scene, the physics layers and the icons they go
 * with. Tests then call Load and read assets or build the scene, or first change a copy with
 * Spoil. The resource store and the settings store are shared by the process, so the settings are
 * kept in memory and reset at both ends of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/UiTypes.h"
#include "game/GameModule.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/progression/LevelUpManager.h"
#include "game/progression/MetaUpgradeEffects.h"

namespace fs = std::filesystem;
using game::MetaUpgradeListSO;
using game::UpgradeNodeType;

namespace {

const fs::path kShipped = fs::path(OUTPOST_DATA_DIR) / "assets" / "progression";

// The shipped progression assets in a data folder of their own, so that a
// test may spoil one file and see what the loader says.
class ProgressionDataTest : public ::testing::Test {
 protected:
  ProgressionDataTest() {
    // Scene files name their component types as text, such as "LevelUpManager" below, so the types
    // are registered before a test can load them.
    engine::RegisterUiTypes();
    game::RegisterGameTypes();
    // The test's name in the path keeps two tests of this fixture from sharing files; remove_all
    // then clears what a broken-off run may have left.
    folder_ = fs::path(::testing::TempDir()) /
              ("outpost_progression_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "assets");
    fs::copy(kShipped, folder_ / "assets" / "progression", fs::copy_options::recursive);
    // The upgrade icons the catalogue names.
    fs::create_directories(folder_ / "sprites");
    for (const char* icon : {"MetaIconBaseHealth.png", "MetaIconPlayerDamage.png", "MetaIconPlayerFireRate.png"}) {
      fs::copy_file(fs::path(OUTPOST_DATA_DIR) / "sprites" / icon, folder_ / "sprites" / icon);
    }
    Write("scenes.json", R"({"scenes": ["Battle"]})");
    Write("physics.json", R"({"layers": ["Default"]})");
    Write("scenes/Battle.json",
          R"({"objects": [{"name": "LevelUp", "components": [{"type": "LevelUpManager", "_levelsXp": "BattleXpTable"}]}]})");
    // Keeps the index that a test saves off the disk.
    engine::SettingsStore::OpenInMemory();
  }
  ~ProgressionDataTest() override {
    engine::SettingsStore::OpenInMemory();
    fs::remove_all(folder_);
  }

  void Write(const std::string& relativePath, const std::string& text) {
    fs::create_directories((folder_ / relativePath).parent_path());
    // The temporary stream closes at the end of the statement, so the text is complete in the file
    // before a load reads it.
    std::ofstream(folder_ / relativePath) << text;
  }
  std::string Read(const std::string& relativePath) const {
    std::stringstream text;
    text << std::ifstream(folder_ / relativePath).rdbuf();
    return text.str();
  }
  // Rewrites the first `text` in a copied file.
  void Spoil(const std::string& relativePath, const std::string& text, const std::string& replacement) {
    std::string contents = Read(relativePath);
    const size_t at = contents.find(text);
    // Text that no longer occurs in the shipped file fails the test here, instead of an unspoiled
    // copy being loaded unnoticed.
    ASSERT_NE(at, std::string::npos) << text << " is not in " << relativePath;
    Write(relativePath, contents.replace(at, text.size(), replacement));
  }

  engine::ResourceStore& Load() {
    engine::ResourceStore& store = engine::ResourceStore::Current();
    store.Load(folder_);
    return store;
  }

  engine::World world;
  fs::path folder_;
};

TEST_F(ProgressionDataTest, XpTableGivesTheFirstCardEarlyAndSlowsDown) {
  const auto table = Load().Asset<game::LevelXpTable>("BattleXpTable");
  ASSERT_TRUE(table);
  const std::vector<int32_t>& levelsXp = table->LevelsXp();
  ASSERT_GE(levelsXp.size(), 15u);
  EXPECT_EQ(std::vector<int32_t>(levelsXp.begin(), levelsXp.begin() + 5), (std::vector<int32_t>{40, 60, 80, 100, 120}));
  // Entry i is the step from level i to level i + 1, so a strictly rising table makes each level
  // cost more XP than the one before.
  for (size_t i = 1; i < levelsXp.size(); ++i) EXPECT_GT(levelsXp[i], levelsXp[i - 1]) << "level " << i;
}

TEST_F(ProgressionDataTest, BattleSceneManagerLevelsUpByTheShippedTable) {
  Load().BuildScene("Battle");
  game::LevelUpManager* manager = game::LevelUpManager::Instance();
  ASSERT_NE(manager, nullptr);
  // 100 is 40 + 60, exactly the first two thresholds, which leaves nothing toward the 80 of the
  // third.
  manager->AddXp(100);  // ten scorpions
  EXPECT_EQ(manager->CurrentLevel(), 2);
  EXPECT_FLOAT_EQ(manager->GetNextLevelXpRatio(), 0.0f);
}

TEST_F(ProgressionDataTest, CatalogueFollowsTheTrackRule) {
  const auto catalogue = Load().Asset<MetaUpgradeListSO>("MetaUpgradeList");
  ASSERT_TRUE(catalogue);
  const auto& nodes = catalogue->UpgradeNodeDataList();
  ASSERT_EQ(nodes.size(), 30u);
  const UpgradeNodeType cycle[] = {UpgradeNodeType::BaseHealth, UpgradeNodeType::PlayerDamage,
                                   UpgradeNodeType::PlayerFireRate};
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(nodes[i].ID, static_cast<int32_t>(i));
    EXPECT_EQ(nodes[i].Price, 300 + 100 * static_cast<int32_t>(i));
    // Stops the test before the next line reads through an empty asset.
    ASSERT_TRUE(nodes[i].MetaUpgradeSO) << "node " << i;
    EXPECT_EQ(nodes[i].MetaUpgradeSO->Data.Type, cycle[i % 3]) << "node " << i;
  }
  // The first three nodes carry one kind each, so they reach all three upgrade assets.
  for (size_t kind = 0; kind < 3; ++kind) {
    const game::MetaUpgradeTypeData& data = nodes[kind].MetaUpgradeSO->Data;
    EXPECT_FALSE(data.Title.empty() || data.Effect.empty() || data.Description.empty()) << "kind " << kind;
    EXPECT_TRUE(data.Icon) << "kind " << kind;
  }
}

TEST_F(ProgressionDataTest, SavedIndexStrengthensTheNextBattle) {
  const auto catalogue = Load().Asset<MetaUpgradeListSO>("MetaUpgradeList");
  ASSERT_TRUE(catalogue);
  game::PlayerPrefsManager::SetMetaUpgradeIndex(4);
  const auto effects = game::MetaUpgradeEffects::ForSavedProgress(*catalogue);
  // Index 4 owns two health, two damage and one fire rate node of the cycle: 2 x 250, 1 + 2 x 0.25
  // and 1 + 0.05.
  EXPECT_FLOAT_EQ(effects.DamageMultiplier(), 1.5f);
  EXPECT_FLOAT_EQ(effects.FireRateMultiplier(), 1.05f);
  EXPECT_EQ(effects.BaseHealthBonus(), 500);
}

TEST_F(ProgressionDataTest, BrokenFileNamesTheFieldAndWhatWasExpected) {
  struct Case {
    const char* file;
    const char* text;
    const char* replacement;
    const char* message;
  };
  // Each case makes one change, and the message gives the path of the field at fault. Price 700
  // belongs to ID 4, as 300 + 100 x 4; ID 5 has to be fire rate, as 5 % 3 = 2. The comma after
  // "ID": 2 keeps the IDs from 20 to 29 from matching.
  const Case cases[] = {
      {"MetaUpgradeList.json", R"("Price": 700)", R"("Price": 650)",
       "/_upgradeNodeDataList/4/Price: expected 700 (300 + 100 x ID), got 650"},
      {"MetaUpgradeList.json", R"("ID": 2,)", R"("ID": 3,)", "/_upgradeNodeDataList/2/ID: expected 2 (the node's position), got 3"},
      {"MetaUpgradeList.json", R"("ID": 5, "Price": 800, "MetaUpgradeSO": "FireRateUpgrade")",
       R"("ID": 5, "Price": 800, "MetaUpgradeSO": "DamageUpgrade")",
       "/_upgradeNodeDataList/5/MetaUpgradeSO: expected \"FireRateUpgrade\" (health, damage, fire rate in turn), got "
       "\"DamageUpgrade\""},
      {"MetaUpgradeList.json", R"("_damageUpgrade": "DamageUpgrade")", R"("_damageUpgrade": null)",
       "/_damageUpgrade: expected the name of a MetaUpgradeSO asset"},
      {"BattleXpTable.json", "[40, 60", "[40, 0", "/_levelsXp/1: expected a positive XP amount, got 0"},
  };
  for (const Case& c : cases) {
    const std::string file = std::string("assets/progression/") + c.file;
    const std::string original = Read(file);
    Spoil(file, c.text, c.replacement);
    try {
      Load();
      ADD_FAILURE() << c.message << ": the file loaded";
    } catch (const engine::DataError& error) {
      EXPECT_EQ(error.what(), file + ": " + c.message);
      EXPECT_FALSE(engine::ResourceStore::Current().IsLoaded()) << "nothing half-loads";
    }
    // Several cases spoil the same file, so it is put back for the next one to meet a single
    // error.
    Write(file, original);
  }
}

}  // namespace
