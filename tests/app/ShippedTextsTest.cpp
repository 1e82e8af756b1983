// Every text of every language, measured with the shipped font in the box of
// every label that shows it, on the screens as the game builds them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RegisterTypes.h"
#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Screen.h"
#include "engine/render/TextLayout.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UpperCase.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/flow/ConsentChoice.h"

namespace {

namespace fs = std::filesystem;
using engine::StringTable;

// A label seen on a screen: where it is and the box its text gets.
struct Label {
  std::string screen;
  std::string path;
  const engine::Text* text;
  glm::vec2 box;
};

// Texts the game puts into a label in code: the keys it may show there,
// with the widest values their placeholders take in play.
struct CodeText {
  const char* path;  // a pattern for the label's path (see Matches)
  const char* keys;  // a pattern for the keys
  engine::TextArgs widest;
};

constexpr float kNoWrap = 1e6f;

const CodeText kCodeTexts[] = {
    {"HUD/Countdown/Seconds", "CountdownSeconds|CountdownCreaturesLeft", {{"seconds", "60"}, {"count", "99"}}},
    {"HUD/WaveBanner/Title", "WaveBanner|FinalWaveBanner", {{"wave", "10"}, {"count", "10"}}},
    {"HUD/Summary/Panel/Header/Title", "VictoryBanner|DefeatBanner", {}},
    {"HUD/Summary/Panel/Level", "SummaryLevel", {{"level", "9999"}}},
    {"HUD/Summary/Panel/Next", "SummaryNextLevel|SummaryTryAgain", {{"level", "9999"}}},
    {"HUD/Summary/Panel/Bank", "SummaryBank", {{"money", "99999"}}},
    {"HUD/Message/Container/Text", "Message*", {{"destroyed", "3"}, {"count", "3"}, {"money", "9999"}, {"done", "3"}}},
    {"*/Confirm/Box/Question", "Confirm*Question", {}},
    {"SettingsScreen/Screen/Panel/ScreenShake/Value|SettingsScreen/Screen/Panel/DamageNumbers/Value",
     "SettingOn|SettingOff", {}},
    {"HUD/UpgradesOverlay/Cards/Card*/Title", "Skill*Title", {}},
    {"HUD/UpgradesOverlay/Cards/Card*/Description", "Skill*Description|Step*", {}},
    {"*/Face/Effect", "Upgrade*Effect", {}},
    {"*/Popup/Title", "Upgrade*Title", {}},
    {"*/Popup/Effect", "Upgrade*Effect", {}},
    {"*/Popup/Description", "Upgrade*Description", {}},
    {"*/Popup/Hint", "UpgradeNeedMoney|UpgradeLocked|UpgradeOnSale", {{"money", "99999"}}},
};

// The label that shows each language in its own name, not by a key.
constexpr const char* kLanguageRow = "SettingsScreen/Screen/Panel/Language/Value";

// The fields of designer data whose values (or the strings of whose lists)
// are keys of the string table.
const std::set<std::string> kKeyFields = {"key",         "title",  "description",         "_description",
                                          "Title",       "Effect", "Description",         "_lockedHint",
                                          "_onSaleHint", "_notEnoughMoneyHint", "_restartQuestion",
                                          "_mainMenuQuestion", "_resetQuestion", "_labels"};

// True when `text` is one of the '|'-separated alternatives of `pattern`,
// where '*' stands for any run of characters.
bool MatchesOne(std::string_view pattern, std::string_view text) {
  const size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == text;
  if (!text.starts_with(pattern.substr(0, star))) return false;
  const std::string_view rest = pattern.substr(star + 1);
  for (size_t from = star; from <= text.size(); ++from) {
    if (MatchesOne(rest, text.substr(from))) return true;
  }
  return false;
}

bool Matches(std::string_view pattern, std::string_view text) {
  for (size_t bar; (bar = pattern.find('|')) != std::string_view::npos; pattern.remove_prefix(bar + 1)) {
    if (MatchesOne(pattern.substr(0, bar), text)) return true;
  }
  return MatchesOne(pattern, text);
}

std::string PathOf(const engine::Transform& transform) {
  const engine::Transform* parent = transform.Parent();
  const std::string& name = transform.GetGameObject().Name();
  return parent ? PathOf(*parent) + "/" + name : name;
}

void Collect(const std::string& screen, const engine::Transform& transform, std::vector<Label>& labels) {
  const engine::GameObject& object = transform.GetGameObject();
  const auto* text = object.GetComponent<engine::Text>();
  const auto* rect = object.GetComponent<engine::RectTransform>();
  const bool seen = std::ranges::any_of(labels, [text](const Label& label) { return label.text == text; });
  if (text && rect && !seen) labels.push_back({screen, PathOf(transform), text, rect->Rect().size});
  for (const engine::Transform* child : transform.Children()) Collect(screen, *child, labels);
}

class ShippedTextsTest : public ::testing::Test {
 protected:
  ShippedTextsTest() {
    engine::Screen::ResetToDefault();
    app::RegisterAllTypes();
    engine::SettingsStore::OpenInMemory();
    game::PlayerPrefsManager::SetIsTutorial(1);
    game::PlayerPrefsManager::SetCurrentLevel(1);
    store.Load(OUTPOST_DATA_DIR);
    // Every screen the scene list names, each as it stands after its first frames.
    for (const std::string& scene : store.SceneNames()) {
      engine::SceneManager::LoadSceneNow(scene);
      world.RunFrames(2);
      for (engine::GameObject* root : world.RootObjects()) {
        if (auto* rect = root->GetComponent<engine::RectTransform>()) rect->ApplyLayout();
        Collect(scene, root->GetTransform(), labels);
      }
    }
  }
  ~ShippedTextsTest() override { engine::SettingsStore::OpenInMemory(); }

  const StringTable& Strings() const { return store.Strings(); }
  // The keys a label may show, each with the values for its placeholders.
  std::vector<std::pair<std::string, engine::TextArgs>> KeysOf(const Label& label) const {
    std::vector<std::pair<std::string, engine::TextArgs>> keys;
    if (!label.text->Key().empty()) keys.emplace_back(label.text->Key(), label.text->KeyArgs());
    for (const CodeText& code : kCodeTexts) {
      if (!Matches(code.path, label.path)) continue;
      for (const auto& [key, text] : Strings().EntriesOf("en")) {
        if (Matches(code.keys, key)) keys.emplace_back(key, code.widest);
      }
    }
    return keys;
  }

  // Measured with the label's font on the full-size screen and on a
  // half-size one, where the glyphs round differently.
  static void ExpectFits(const Label& label, std::string shown, const std::string& what) {
    const engine::Font& font = *label.text->Font().Get();
    if (label.text->UpperCase()) shown = engine::UpperCase(shown);
    const std::vector<engine::TextRun> runs = label.text->RichText()
                                                  ? engine::ParseRichText(shown, label.text->FontSize())
                                                  : std::vector<engine::TextRun>{{shown, label.text->FontSize()}};
    for (float pixelsPerUnit : {1.0f, 0.5f}) {
      const glm::vec2 size =
          engine::LaidOutTextSize(font, runs, label.box.x * pixelsPerUnit, pixelsPerUnit) / pixelsPerUnit;
      // A box may be lower than a line of its font; it overflows when the
      // words wrap onto more lines than it holds, or one word is too wide.
      const float unwrapped = engine::LaidOutTextSize(font, runs, kNoWrap, pixelsPerUnit).y / pixelsPerUnit;
      EXPECT_TRUE(size.x <= label.box.x + 1 && size.y <= std::max(label.box.y, unwrapped) + 1)
          << what << " overflows " << label.screen << ": " << label.path << ": " << size.x << " x " << size.y
          << " in a box of " << label.box.x << " x " << label.box.y << ": \"" << shown << "\"";
    }
  }

  engine::World world;
  engine::ResourceStore& store = engine::ResourceStore::Current();
  std::vector<Label> labels;
};

TEST_F(ShippedTextsTest, EveryTextFitsItsBoxInEveryLanguage) {
  ASSERT_GE(Strings().Languages().size(), 3u);
  ASSERT_GT(labels.size(), 40u) << "the screens were built";
  int measured = 0;
  for (const Label& label : labels) {
    const engine::Font* font = label.text->Font().Get();
    if (!font) continue;
    for (const auto& [key, args] : KeysOf(label)) {
      for (const StringTable::Language& language : Strings().Languages()) {
        const auto entry = Strings().EntriesOf(language.code).find(key);
        if (entry == Strings().EntriesOf(language.code).end()) continue;  // the next test names it
        ExpectFits(label, engine::FillPlaceholders(entry->second, args), language.code + " \"" + key + "\"");
        ++measured;
      }
    }
    if (Matches(kLanguageRow, label.path)) {
      for (const StringTable::Language& language : Strings().Languages()) ExpectFits(label, language.name, language.code);
    }
  }
  EXPECT_GT(measured, 200);
}

// A key the game names must be in the tables (a missing one shows as the key
// itself), and each text of the tables must be measured somewhere.
TEST_F(ShippedTextsTest, EveryKeyIsInTheTablesAndEveryTextIsShownSomewhere) {
  std::set<std::string> shown;
  for (const Label& label : labels) {
    for (const auto& [key, args] : KeysOf(label)) {
      EXPECT_TRUE(Strings().Has(key)) << label.screen << ": " << label.path << " shows \"" << key
                                      << "\", which strings/en.json lacks";
      shown.insert(key);
    }
  }
  for (const auto& [key, text] : Strings().EntriesOf("en")) {
    EXPECT_TRUE(shown.contains(key)) << "no label on the screens shows \"" << key
                                     << "\": give the label that does its key in the data, or list it in kCodeTexts";
  }
  // Keys in designer fields (a card's title, an upgrade's effect) are looked up in play.
  for (const auto& entry : fs::recursive_directory_iterator(OUTPOST_DATA_DIR)) {
    const std::string relative = fs::relative(entry.path(), OUTPOST_DATA_DIR).generic_string();
    const bool designerFile = relative.starts_with("templates/") || relative.starts_with("assets/");
    if (entry.path().extension() != ".json" || !designerFile) continue;
    const nlohmann::json file = nlohmann::json::parse(std::ifstream(entry.path()));
    std::vector<const nlohmann::json*> stack{&file};
    while (!stack.empty()) {
      const nlohmann::json& node = *stack.back();
      stack.pop_back();
      for (auto it = node.begin(); node.is_structured() && it != node.end(); ++it) {
        if (node.is_object() && kKeyFields.contains(it.key())) {
          for (const nlohmann::json& value : it->is_array() ? *it : nlohmann::json::array({*it})) {
            if (!value.is_string() || value.get<std::string>().empty()) continue;
            EXPECT_TRUE(Strings().Has(value.get<std::string>()))
                << relative << ": " << it.key() << ": \"" << value.get<std::string>() << "\" is no key of strings/en.json";
          }
        }
        if (it->is_structured()) stack.push_back(&*it);
      }
    }
  }
}

// A text of a label's own is a number or a mark: words come from the tables,
// but for the languages' own names, the same in every language.
TEST_F(ShippedTextsTest, LabelsWithoutAKeyHoldNoWords) {
  bool languageRowSeen = false;
  for (const Label& label : labels) {
    if (Matches(kLanguageRow, label.path)) languageRowSeen = true;
    if (!label.text->Key().empty() || Matches(kLanguageRow, label.path)) continue;
    std::string plain;
    for (const engine::TextRun& run : engine::ParseRichText(label.text->GetText(), 1)) plain += run.text;
    EXPECT_FALSE(std::ranges::any_of(plain, [](unsigned char c) { return std::isalpha(c); }))
        << label.screen << ": " << label.path << " shows \"" << plain << "\" without a key";
  }
  EXPECT_TRUE(languageRowSeen) << kLanguageRow << " is on no screen";
}

TEST_F(ShippedTextsTest, TheFontAtlasHasEveryLetterOfEveryLanguage) {
  const auto* font = labels.front().text->Font().Get();
  ASSERT_NE(font, nullptr);
  const engine::FontAtlas& atlas = font->Atlas(36);
  for (const StringTable::Language& language : Strings().Languages()) {
    std::set<char32_t> letters;
    for (const auto& [key, text] : Strings().EntriesOf(language.code)) {
      for (char32_t c : engine::DecodeUtf8(engine::UpperCase(text) + text)) letters.insert(c);
    }
    for (char32_t c : engine::DecodeUtf8(language.name)) letters.insert(c);
    for (char32_t c : letters) {
      EXPECT_TRUE(font->HasGlyph(c) && atlas.Find(c)) << language.code << ": U+" << std::hex << static_cast<uint32_t>(c);
    }
  }
}

}  // namespace
