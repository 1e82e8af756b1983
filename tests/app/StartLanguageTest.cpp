/*
 * Builds an App three times on one save folder and reads the language code after each
 * construction. The runs share what is saved, so their order matters. The stored 2 gives es,
 * --pref then replaces it with 1, and the last run finds de without being told.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/data/StringTable.h"
#include "engine/services/SettingsStore.h"
#include "support/TempFolder.h"

namespace {

// The game starts in the language the player chose last time, or in the one
// --pref names, whatever the machine's language.
TEST(StartLanguageTest, TheSavedChoiceOrThePrefIsShownFromTheStart) {
  TempFolder save;
  engine::SettingsStore::Open(save.Path());
  engine::SettingsStore::SetInt("Language", 2);
  // Leaves the folder's store, so each App below has to reach the saved value through its own
  // --save argument.
  engine::SettingsStore::OpenInMemory();
  const auto languageAtStart = [&save](std::vector<std::string> extra) {
    std::vector<std::string> arguments{"--headless", "--frames", "1", "--data", OUTPOST_DATA_DIR,
                                       "--save", save.Path().string()};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    app::App game(app::ParseCommandLine(arguments));
    return engine::StringTable::Current().LanguageCode();
  };
  EXPECT_EQ(languageAtStart({}), "es") << "the saved choice";
  EXPECT_EQ(languageAtStart({"--pref", "Language=1"}), "de");
  EXPECT_EQ(languageAtStart({}), "de") << "--pref is saved like a choice";
  engine::SettingsStore::OpenInMemory();
}

}  // namespace
