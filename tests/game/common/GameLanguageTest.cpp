/*
 * Checks which language the game shows: a saved choice first, then the system's locale, then
 * English. Each test starts from an in-memory settings store with the shipped tables loaded, sets
 * LANG, goes through Apply or Choose, and reads the outcome from the current string table.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/services/SettingsStore.h"
#include "game/common/GameLanguage.h"
#include "support/ShippedTypes.h"

namespace {

using game::GameLanguage;

// The shipped tables, a fresh save, and a system that asks for `LANG`.
class GameLanguageTest : public ::testing::Test {
 protected:
  GameLanguageTest() {
    RegisterShippedTypes();
    // LC_ALL and LC_MESSAGES outrank LANG by POSIX rules, so both are cleared to leave LANG in
    // charge.
    engine::SettingsStore::OpenInMemory();
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    engine::ResourceStore::Current().Load(OUTPOST_DATA_DIR);
  }
  // Settings and environment outlive a test within the process.
  ~GameLanguageTest() override {
    engine::SettingsStore::OpenInMemory();
    ::unsetenv("LANG");
  }
  static std::string Shown() { return engine::StringTable::Current().LanguageCode(); }

  engine::World world;
};

TEST_F(GameLanguageTest, WithoutAChoiceTheSystemsLanguageIsTakenWhenATableHasIt) {
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"es_MX.UTF-8", "es"}, {"fr_FR.UTF-8", "en"}, {"C.UTF-8", "en"}};
  for (const auto& [locale, language] : cases) {
    ::setenv("LANG", locale, 1);
    // Each pass needs the one before to have saved nothing: a stored "de" would win over es_MX.
    GameLanguage::Apply();
    EXPECT_EQ(Shown(), language) << locale;
    EXPECT_FALSE(engine::SettingsStore::HasKey(GameLanguage::SETTING_KEY)) << "the system's choice is not saved";
  }
}

TEST_F(GameLanguageTest, AChoiceIsSavedAndOutranksTheSystem) {
  ::setenv("LANG", "de_DE.UTF-8", 1);
  GameLanguage::Choose(2);
  EXPECT_EQ(Shown(), "es");
  EXPECT_EQ(GameLanguage::Chosen(), 2);
  EXPECT_EQ(engine::SettingsStore::GetSavedInt(GameLanguage::SETTING_KEY), 2);
  GameLanguage::Apply();
  EXPECT_EQ(Shown(), "es");

  GameLanguage::Choose(7);
  EXPECT_EQ(engine::SettingsStore::GetInt(GameLanguage::SETTING_KEY), 2) << "no such language: nothing changes";
  // Writes past the check in Choose, so Apply itself meets the bad index.
  engine::SettingsStore::SetInt(GameLanguage::SETTING_KEY, 7);  // a save edited by hand
  GameLanguage::Apply();
  EXPECT_EQ(Shown(), "de") << "a broken choice falls back on the system";
}

}  // namespace
