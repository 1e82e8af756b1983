/*
 * Checks the texts a data folder supplies per language: lookup by key, filling of placeholders,
 * choice of language, and what survives a reload. The tables belong to the store, so most tests
 * load the folder first and then ask the store for them; the last test calls the placeholder
 * functions directly and needs no folder.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataFolderFixture.h"
#include "engine/data/StringTable.h"

namespace {

using engine::StringTable;

class StringTableTest : public DataFolderFixture {
 protected:
  // Loads the folder again on each call, so a test that has just broken a file must not use it to
  // look at the kept tables.
  const StringTable& Strings() { return Load().Strings(); }
};

TEST_F(StringTableTest, ShowsTheCurrentLanguageWithItsPlaceholdersFilled) {
  StringTable& strings = Load().Strings();
  ASSERT_EQ(strings.Languages().size(), 2u);
  EXPECT_EQ(strings.Languages()[1].name, "Deutsch");
  EXPECT_EQ(strings.LanguageCode(), "en") << "the reference until one is chosen";
  EXPECT_EQ(strings.Get("Title"), "ROCKS");
  // The values are given in the opposite order to the text, which shows that they are matched by
  // name.
  EXPECT_EQ(strings.Format("Banner", {{"waves", "5"}, {"wave", "3"}}), "WAVE 3/5");
  EXPECT_EQ(strings.Format("Banner", {{"wave", "3"}}), "WAVE 3/{waves}") << "a value not given shows as its place";

  const uint32_t before = strings.Revision();
  EXPECT_TRUE(strings.SetLanguage("de"));
  EXPECT_NE(strings.Revision(), before) << "keyed texts see the change";
  EXPECT_EQ(strings.Format("Count", {{"count", "4"}}), "noch 4 Steine");
  EXPECT_FALSE(strings.SetLanguage("fr"));
  EXPECT_EQ(strings.LanguageCode(), "de") << "an unknown language changes nothing";
}

TEST_F(StringTableTest, AKeyNoTableHasShowsItselfAndIsNotKnown) {
  const StringTable& strings = Strings();
  EXPECT_FALSE(strings.Has("Tilte"));
  EXPECT_EQ(strings.Get("Tilte"), "Tilte");
  EXPECT_TRUE(strings.Has("Title"));
}

TEST_F(StringTableTest, AReloadKeepsTheLanguageAndAFailedOneKeepsTheTables) {
  Load().Strings().SetLanguage("de");
  EXPECT_EQ(Strings().Get("Title"), "STEINE");

  // Leaves out Count and Banner, which the English table has, so this load is refused.
  WriteFile("strings/de.json", R"({"Title": "STEINE"})");
  EXPECT_NE(LoadError(), "");
  const StringTable& kept = engine::ResourceStore::Current().Strings();
  EXPECT_EQ(kept.LanguageCode(), "de");
  EXPECT_EQ(kept.Get("Banner"), "WELLE {wave}/{waves}");
}

TEST_F(StringTableTest, AFolderWithoutStringsHasNoLanguages) {
  RemoveFile("strings/en.json");
  RemoveFile("strings/de.json");
  RemoveFile("strings/languages.json");
  // Removes the folder itself, which works because the three lines above have emptied it.
  RemoveFile("strings");
  const StringTable& strings = Strings();
  EXPECT_TRUE(strings.Languages().empty());
  EXPECT_EQ(strings.LanguageCode(), "");
  EXPECT_EQ(strings.Get("Title"), "Title");
}

TEST(Placeholders, AreReadInOrderAndFilledByName) {
  EXPECT_EQ(engine::PlaceholdersOf("{wave}/{count} and {wave}"), (std::vector<std::string>{"wave", "count", "wave"}));
  EXPECT_TRUE(engine::PlaceholdersOf("no braces").empty());
  for (const char* broken : {"{", "}", "{}", "{a b}", "a {b"}) {
    EXPECT_THROW(engine::PlaceholdersOf(broken), std::invalid_argument) << broken;
  }
  // Filled in one pass: {a} gives 1, {b} gives the literal text {a}, and the last {a} gives 1. A
  // second pass would turn the middle into 1 as well.
  EXPECT_EQ(engine::FillPlaceholders("{a}{b}{a}", {{"a", "1"}, {"b", "{a}"}}), "1{a}1") << "values are not read again";
}

}  // namespace
