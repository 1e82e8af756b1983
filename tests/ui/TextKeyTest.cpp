/*
 * Checks that a label set by key shows the text of the current language, with placeholders filled
 * in, and changes as soon as the language does. The fixture writes its string tables to a
 * temporary folder and loads them into the current resource store, which the labels then read. The
 * last test covers the capitalising function alone.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/ui/Text.h"
#include "engine/ui/UpperCase.h"
#include "support/TempFolder.h"

namespace {

// A label with a key, in a world whose data has an English and a Spanish table.
class TextKeyTest : public ::testing::Test {
 protected:
  TextKeyTest() {
    std::filesystem::create_directories(data / "strings");
    WriteFile(data / "strings" / "languages.json",
              R"({"languages": [{"code": "en", "name": "English"}, {"code": "es", "name": "Español"}]})");
    WriteFile(data / "strings" / "en.json", R"({"Wave": "Wave {wave}", "Title": "Acid pool"})");
    WriteFile(data / "strings" / "es.json", R"({"Wave": "Oleada {wave}", "Title": "Charco de ácido"})");
    // Has to come after the files are written. The tests expect English without choosing it.
    strings().Load(data.Path());
  }
  engine::StringTable& strings() { return engine::ResourceStore::Current().Strings(); }

  TempFolder data;
  // Members are built in this order, and the label needs the world to exist first.
  engine::World world;
  engine::Text& label = world.CreateObject("Label").AddComponent<engine::Text>();
};

TEST_F(TextKeyTest, AKeyedLabelFollowsTheLanguageAtOnce) {
  label.SetKey("Wave", {{"wave", "3"}});
  EXPECT_EQ(label.GetText(), "Wave 3");
  strings().SetLanguage("es");
  EXPECT_EQ(label.GetText(), "Oleada 3") << "no new SetKey needed";
  ASSERT_EQ(label.Runs().size(), 1u);
  EXPECT_EQ(label.Runs()[0].text, "Oleada 3") << "what is drawn follows too";

  label.SetText("12");
  strings().SetLanguage("en");
  EXPECT_EQ(label.GetText(), "12") << "a text of its own stays";
  EXPECT_EQ(label.Key(), "");
}

TEST_F(TextKeyTest, CapitalsApplyToEveryLanguage) {
  label.SetUpperCase(true);
  label.SetKey("Title");
  EXPECT_EQ(label.GetText(), "ACID POOL");
  strings().SetLanguage("es");
  EXPECT_EQ(label.GetText(), "CHARCO DE ÁCIDO");
  // Capitals can lengthen a text: the one letter ß becomes SS, so five letters turn into six.
  label.SetText("größe");
  EXPECT_EQ(label.GetText(), "GRÖSSE");
}

TEST(UpperCase, CapitalisesTheLatinLettersAndLeavesTheRest) {
  EXPECT_EQ(engine::UpperCase("señal ¿qué? ¡sí! àéîõü ÿ"), "SEÑAL ¿QUÉ? ¡SÍ! ÀÉÎÕÜ Ÿ");
  // In Unicode ÷ sits among the small Latin letters, at the place that would pair with ×, so
  // shifting that whole range would change it.
  EXPECT_EQ(engine::UpperCase("straße 25\u00a0% ÷"), "STRASSE 25\u00a0% ÷");
  EXPECT_EQ(engine::UpperCase("… – „x“"), "… – „X“");
}

}  // namespace
