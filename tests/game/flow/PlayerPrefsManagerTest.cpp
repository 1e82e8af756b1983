/*
 * Checks the saved progress values through two doors: the typed getters and setters of
 * PlayerPrefsManager, and the raw keys of SettingsStore beneath them. Both are static, so the open
 * store is state shared by the whole test program, and the fixtures swap in an empty one around
 * each test. The first group works in memory and covers defaults, key names, clamping and reset.
 * The SavedFileTest group opens a real folder, where opening it a second time stands for the next
 * launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/services/SettingsStore.h"
#include "game/common/PlayerPrefsManager.h"

using engine::SettingsStore;
using game::PlayerPrefsManager;

namespace {

// One row ties a raw key to the default, getter and setter that belong to it, so a test can loop
// over the saved values. A value missing from the table is missed by those loops.
struct SavedKey {
  const char* key;
  int32_t defaultValue;
  std::function<int32_t()> get;
  std::function<void(int32_t)> set;
};

// MetaUpgradeIndex defaults to -1 because 0 is a value that can really be saved; the others start
// at 0 or 1.
const SavedKey kSavedKeys[] = {
    {"CurrentLevel", 1, PlayerPrefsManager::CurrentLevel, PlayerPrefsManager::SetCurrentLevel},
    {"CurrentMission", 0, PlayerPrefsManager::CurrentMission, PlayerPrefsManager::SetCurrentMission},
    {"CurrentMoney", 0, PlayerPrefsManager::CurrentMoney, PlayerPrefsManager::SetCurrentMoney},
    {"MetaUpgradeIndex", -1, PlayerPrefsManager::MetaUpgradeIndex, PlayerPrefsManager::SetMetaUpgradeIndex},
    {"IsTutorial", 0, PlayerPrefsManager::IsTutorial, PlayerPrefsManager::SetIsTutorial},
};

class PlayerPrefsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { SettingsStore::OpenInMemory(); }
  void TearDown() override { SettingsStore::OpenInMemory(); }
};

TEST_F(PlayerPrefsManagerTest, EmptyStoreReadsDefaultsWithoutCreatingKeys) {
  for (const SavedKey& saved : kSavedKeys) {
    EXPECT_EQ(saved.get(), saved.defaultValue) << saved.key;
    // Asked after the getter has run, so a getter that wrote its default back would be caught
    // here.
    EXPECT_FALSE(SettingsStore::HasKey(saved.key)) << saved.key << " was created by a read";
  }
}

TEST_F(PlayerPrefsManagerTest, EachPropertyIsStoredUnderItsKey) {
  for (const SavedKey& saved : kSavedKeys) {
    // 1 lies within the range of all five values, so no clamping blurs the result. It is also
    // CurrentLevel's default, which is why the raw read below falls back to -99: a missing key
    // could not pass as a stored 1.
    saved.set(1);
    EXPECT_EQ(SettingsStore::GetInt(saved.key, -99), 1) << saved.key;
    EXPECT_EQ(saved.get(), 1) << saved.key;
  }
}

// A save edited by hand reads as the nearest value the game can play with.
TEST_F(PlayerPrefsManagerTest, StoredValuesOutOfRangeReadAsTheNearestInRange) {
  struct Case {
    const char* key;
    std::function<int32_t()> get;
    int32_t stored;
    int32_t read;
  };
  // The lower bound differs from the default in places: a level of -7 reads as 0, not as the
  // default 1. MetaUpgradeIndex stops at -1 below but lets 1234 through, while IsTutorial is
  // squeezed into 0 to 1.
  const Case cases[] = {
      {"CurrentLevel", PlayerPrefsManager::CurrentLevel, INT32_MIN, 0},
      {"CurrentLevel", PlayerPrefsManager::CurrentLevel, -7, 0},
      {"CurrentLevel", PlayerPrefsManager::CurrentLevel, INT32_MAX, PlayerPrefsManager::MAX_LEVEL},
      {"CurrentMission", PlayerPrefsManager::CurrentMission, -7, 0},
      {"CurrentMoney", PlayerPrefsManager::CurrentMoney, -7, 0},
      {"CurrentMoney", PlayerPrefsManager::CurrentMoney, INT32_MAX, INT32_MAX},
      {"MetaUpgradeIndex", PlayerPrefsManager::MetaUpgradeIndex, INT32_MIN, -1},
      {"MetaUpgradeIndex", PlayerPrefsManager::MetaUpgradeIndex, 1234, 1234},
      {"IsTutorial", PlayerPrefsManager::IsTutorial, 1234, 1},
      {"IsTutorial", PlayerPrefsManager::IsTutorial, -7, 0},
  };
  for (const Case& c : cases) {
    // Written straight to the store, past the setters, so it is the getter alone that must bring
    // the value into range.
    SettingsStore::SetInt(c.key, c.stored);
    EXPECT_EQ(c.get(), c.read) << c.key << " stored as " << c.stored;
  }
}

TEST_F(PlayerPrefsManagerTest, MoneyAndLevelSaturateInsteadOfOverflowing) {
  PlayerPrefsManager::SetCurrentMoney(INT32_MAX - 10);
  // 2147483637 + 299 is past INT32_MAX (2147483647), so the sum stops there.
  PlayerPrefsManager::AddCurrentMoney(299);
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), INT32_MAX);
  // INT32_MAX + INT32_MIN is -1, which the money's lower bound turns into 0.
  PlayerPrefsManager::AddCurrentMoney(INT32_MIN);
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 0);
  PlayerPrefsManager::SetCurrentLevel(PlayerPrefsManager::MAX_LEVEL);
  PlayerPrefsManager::RaiseCurrentLevel();
  EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), PlayerPrefsManager::MAX_LEVEL);
}

TEST_F(PlayerPrefsManagerTest, ResetAllKeepsTheMetaUpgradesBought) {
  // The values set here all differ from their defaults, so a value that the reset skipped would
  // show.
  PlayerPrefsManager::SetCurrentLevel(6);
  PlayerPrefsManager::SetCurrentMission(2);
  PlayerPrefsManager::SetCurrentMoney(900);
  PlayerPrefsManager::SetIsTutorial(1);
  PlayerPrefsManager::SetMetaUpgradeIndex(4);

  PlayerPrefsManager::ResetAll();

  // The reset writes defaults instead of deleting the keys; getters alone could not tell the two
  // apart.
  for (const char* key : {"CurrentLevel", "CurrentMission", "CurrentMoney", "IsTutorial"}) {
    EXPECT_TRUE(SettingsStore::HasKey(key)) << key;
  }
  EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 1);
  EXPECT_EQ(PlayerPrefsManager::CurrentMission(), 0);
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 0);
  EXPECT_EQ(PlayerPrefsManager::IsTutorial(), 0);
  EXPECT_EQ(PlayerPrefsManager::MetaUpgradeIndex(), 4);
}

TEST_F(PlayerPrefsManagerTest, DeletingTheWholeStoreGivesAFreshInstallation) {
  // 3 differs from each default, and for IsTutorial it still reads as 1, not 0, so a key that
  // survived the deletion would be noticed.
  for (const SavedKey& saved : kSavedKeys) saved.set(3);
  SettingsStore::DeleteAll();
  for (const SavedKey& saved : kSavedKeys) EXPECT_EQ(saved.get(), saved.defaultValue) << saved.key;
}

// Gives each test a folder of its own on disk. SetUp replaces the parent's and opens no store, so
// a test must call SettingsStore::Open itself before it touches a value.
class SavedFileTest : public PlayerPrefsManagerTest {
 protected:
  void SetUp() override {
    // The test's name is part of the folder's, so tests of this group do not share a save.
    folder_ = std::filesystem::path(::testing::TempDir()) /
              ("outpost_prefs_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that stopped early may have left its save behind, and the test would start from it.
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    // The store lets go of the folder before the folder is removed, so no later save is aimed at
    // it.
    SettingsStore::OpenInMemory();
    std::filesystem::remove_all(folder_);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the store opens it. An earlier save is overwritten whole.
  void WriteSave(const std::string& text) { std::ofstream(folder_ / SettingsStore::kFileName) << text; }

  std::filesystem::path folder_;
};

TEST_F(SavedFileTest, ProgressOutlivesTheRun) {
  SettingsStore::Open(folder_);
  PlayerPrefsManager::SetCurrentLevel(3);
  PlayerPrefsManager::SetCurrentMoney(PlayerPrefsManager::CurrentMoney() + 250);
  // 0 is not the default here, so reading it back proves that it was saved.
  PlayerPrefsManager::SetMetaUpgradeIndex(0);

  SettingsStore::Open(folder_);  // the next launch
  EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 3);
  EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), 250);
  EXPECT_EQ(PlayerPrefsManager::MetaUpgradeIndex(), 0);
  EXPECT_EQ(PlayerPrefsManager::IsTutorial(), 0);
}

TEST_F(SavedFileTest, DamagedSaveKeepsWhatCanBeReadAndDefaultsTheRest) {
  struct Case {
    const char* name;
    const char* text;
    int32_t money;
  };
  // A file that does not parse as an object is given up whole: the 700 in the cut one is lost. In
  // the last case the file parses, so 700 stays and only the word and the fraction fall back. 1.5
  // reads as 0, so it is not cut down to 1.
  const Case cases[] = {
      {"cut short", "{\"CurrentMoney\": 700, \"CurrentLev", 0},
      {"not an object", "[1, 2, 3]", 0},
      {"one bad value", "{\"CurrentMoney\": 700, \"CurrentLevel\": \"four\", \"IsTutorial\": 1.5}", 700},
  };
  for (const Case& c : cases) {
    WriteSave(c.text);
    SettingsStore::Open(folder_);
    EXPECT_EQ(PlayerPrefsManager::CurrentMoney(), c.money) << c.name;
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 1) << c.name;
    EXPECT_EQ(PlayerPrefsManager::IsTutorial(), 0) << c.name;
    EXPECT_EQ(PlayerPrefsManager::MetaUpgradeIndex(), -1) << c.name;

    PlayerPrefsManager::SetCurrentLevel(2);  // the game goes on saving
    // Opening again drops what was in memory, so the 2 must come from a file that was damaged a
    // moment ago.
    SettingsStore::Open(folder_);
    EXPECT_EQ(PlayerPrefsManager::CurrentLevel(), 2) << c.name;
  }
}

}  // namespace
