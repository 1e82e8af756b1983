#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/SceneNames.h"
#include "game/ui/ConfirmDialog.h"
#include "game/ui/KeyPress.h"
#include "game/ui/SettingsScreen.h"
#include "support/ShippedTypes.h"
#include "support/TempFolder.h"

namespace {

using engine::Key;
using engine::SettingsStore;

// The shipped main menu's settings screen, with the settings on the disk.
class SettingsScreenShippedTest : public ::testing::Test {
 protected:
  SettingsScreenShippedTest() {
    RegisterShippedTypes();
    SettingsStore::Open(save.Path());
    game::PlayerPrefsManager::SetIsTutorial(1);
    engine::ResourceStore::Current().Load(OUTPOST_DATA_DIR);
    engine::SceneManager::LoadSceneNow(game::SceneNames::MAIN_MENU);
    world.RunFrames(2);
  }
  ~SettingsScreenShippedTest() override {
    SettingsStore::OpenInMemory();
    engine::Layers::Reset();
  }

  game::SettingsScreen& Settings() const { return *game::SettingsScreen::Instance(); }
  const game::ConfirmDialog& Question() const {
    return *world.Find("SettingsScreen/Screen/Confirm")->GetComponent<game::ConfirmDialog>();
  }
  void PressKey(Key key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      for (auto type : {engine::InputEventType::KeyDown, engine::InputEventType::KeyUp}) {
        world.PushInput({type, 0, {}, key});
        world.RunFrames(1);
      }
    }
  }
  void Tap(const std::string& path) {
    ASSERT_TRUE(game::PressLikeAFinger(*world.Find(path)->GetComponent<engine::Button>())) << path << " is covered";
    world.RunFrames(1);
  }

  TempFolder save;
  engine::World world;
};

// Each row steps its setting through its values, by keys or by the arrows,
// and saves it on the disk at once; the file reads back the same.
TEST_F(SettingsScreenShippedTest, EachRowSavesItsSettingAtOnce) {
  struct Row {
    const char* name;  // under SettingsScreen/Screen/Panel
    int down;          // Down presses from the first row
    Key key;           // pressed twice
    const char* setting;
    int32_t once, twice;  // on the disk after one press and after two
  };
  const Row rows[] = {
      {"Music", 0, Key::Right, "MusicVolume", 80, 90},  // 70 by default
      {"Effects", 1, Key::Left, "EffectsVolume", 80, 70},  // 90 by default
      {"ScreenShake", 2, Key::Right, "ScreenShake", 0, 1},  // on, off, on: it wraps
      {"DamageNumbers", 3, Key::Return, "DamageNumbers", 0, 1},
      {"FrameRate", 4, Key::Left, "FramesPerSecond", 30, 60},
      {"Language", 5, Key::Right, "Language", 1, 2},  // en, de, es
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    PressKey(Key::S);  // the main menu's settings button; it opens on the first row
    ASSERT_TRUE(Settings().IsShown());
    PressKey(Key::Down, row.down);
    PressKey(row.key);
    EXPECT_EQ(SettingsStore::GetSavedInt(row.setting, -1), row.once);
    PressKey(row.key);
    EXPECT_EQ(SettingsStore::GetSavedInt(row.setting, -1), row.twice);
    PressKey(Key::Escape);
    EXPECT_FALSE(Settings().IsShown());
  }
  PressKey(Key::S);
  // The arrows do the same for a finger or the mouse; 30 frames a second hold at once.
  Tap("SettingsScreen/Screen/Panel/FrameRate/Previous");
  EXPECT_EQ(SettingsStore::GetSavedInt("FramesPerSecond", -1), 30);
  world.RunFrames(1);
  EXPECT_EQ(engine::Time::TargetFrameRate(), 30);
  Tap("SettingsScreen/Screen/Panel/Music/Next");
  EXPECT_EQ(SettingsStore::GetSavedInt("MusicVolume", -1), 100);
  Tap("SettingsScreen/Screen/Panel/Music/Next");
  EXPECT_EQ(SettingsStore::GetSavedInt("MusicVolume", -1), 100) << "kept at the top";

  SettingsStore::Open(save.Path());
  for (const auto& [key, value] : std::vector<std::pair<const char*, int32_t>>{
           {"MusicVolume", 100}, {"EffectsVolume", 70}, {"ScreenShake", 1}, {"DamageNumbers", 1},
           {"FramesPerSecond", 30}, {"Language", 2}}) {
    EXPECT_EQ(SettingsStore::GetInt(key, -1), value) << key << " read back";
  }
}

// The language row names each language in its own words, and every text
// follows the choice at once.
TEST_F(SettingsScreenShippedTest, TheLanguageRowSwitchesEveryTextAtOnce) {
  const auto textAt = [this](const char* path) {
    return world.Find(std::string("SettingsScreen/Screen/Panel/") + path)->GetComponent<engine::Text>()->GetText();
  };
  PressKey(Key::S);
  PressKey(Key::Down, 5);
  EXPECT_EQ(textAt("Language/Value"), "English");
  EXPECT_EQ(textAt("Title"), "SETTINGS");
  PressKey(Key::Right);
  EXPECT_EQ(textAt("Language/Value"), "Deutsch");
  EXPECT_EQ(textAt("Title"), "EINSTELLUNGEN");
  EXPECT_EQ(textAt("ScreenShake/Value"), "AN");
  PressKey(Key::Right);
  EXPECT_EQ(textAt("Language/Value"), "Español");
  EXPECT_EQ(textAt("Back/Caption"), "VOLVER");
  EXPECT_EQ(SettingsStore::GetSavedInt("Language", -1), 2);
}

// "Reset progress" asks first; yes clears the progress (the meta upgrades
// too) in one save and keeps the player's settings.
TEST_F(SettingsScreenShippedTest, ResetProgressAsksFirstAndKeepsTheSettings) {
  SettingsStore::SetInts({{"CurrentLevel", 5}, {"CurrentMission", 1}, {"CurrentMoney", 900}, {"MetaUpgradeIndex", 2},
                          {"MusicVolume", 40}, {"Language", 1}});
  Tap("MainMenu/MetaUpgradeScreen/BottomBar/Settings");
  ASSERT_TRUE(Settings().IsShown());
  PressKey(Key::Up, 2);  // round past the back button to "reset progress"
  PressKey(Key::Return);
  ASSERT_TRUE(Question().IsShown());
  PressKey(Key::Escape);
  EXPECT_FALSE(Question().IsShown());
  EXPECT_TRUE(Settings().IsShown()) << "no only closes the question";
  EXPECT_EQ(SettingsStore::GetSavedInt("CurrentMoney"), 900);

  Tap("SettingsScreen/Screen/Panel/Reset");
  Tap("SettingsScreen/Screen/Confirm/Box/Yes");
  SettingsStore::Open(save.Path());
  EXPECT_EQ(game::PlayerPrefsManager::CurrentLevel(), 1);
  EXPECT_EQ(game::PlayerPrefsManager::CurrentMission(), 0);
  EXPECT_EQ(game::PlayerPrefsManager::CurrentMoney(), 0);
  EXPECT_EQ(game::PlayerPrefsManager::MetaUpgradeIndex(), -1);
  EXPECT_EQ(game::PlayerPrefsManager::IsTutorial(), 0);
  EXPECT_EQ(SettingsStore::GetInt("MusicVolume"), 40);
  EXPECT_EQ(SettingsStore::GetInt("Language"), 1);
}

}  // namespace
