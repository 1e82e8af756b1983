/*
 * Keeps the string table's language in step with the saved index. Choose stores an index and Apply
 * turns it into a language code, while Chosen works back from the code the table now shows. An
 * index outside the table's list counts as no choice.
 */
#include "game/common/GameLanguage.h"

#include <string>

#include "engine/data/StringTable.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/SystemLanguage.h"

namespace game {
namespace {

bool IsListed(int32_t index) {
  const auto& languages = engine::StringTable::Current().Languages();
  return index >= 0 && static_cast<size_t>(index) < languages.size();
}

}  // namespace

void GameLanguage::Apply() {
  engine::StringTable& table = engine::StringTable::CurrentForChange();
  const int32_t saved = engine::SettingsStore::GetInt(SETTING_KEY, -1);
  if (IsListed(saved)) {
    table.SetLanguage(table.Languages()[static_cast<size_t>(saved)].code);
  } else if (!table.SetLanguage(engine::SystemLanguage()) && !table.Languages().empty()) {
    // Reached only when the table refuses the system's language; an empty list leaves the table as
    // it is.
    table.SetLanguage(table.Languages().front().code);
  }
}

int32_t GameLanguage::Chosen() {
  const engine::StringTable& table = engine::StringTable::Current();
  const auto& languages = table.Languages();
  for (size_t i = 0; i < languages.size(); ++i) {
    if (languages[i].code == table.LanguageCode()) return static_cast<int32_t>(i);
  }
  return 0;
}

void GameLanguage::Choose(int32_t index) {
  if (!IsListed(index)) return;
  engine::SettingsStore::SetInt(SETTING_KEY, index);
  // Reads the index back from the store, so the write has to come first.
  Apply();
}

}  // namespace game
