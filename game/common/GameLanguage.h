#pragma once

#include <cstdint>

namespace game {

// The language the player reads, kept in the settings store as the place
// of its table in strings/languages.json (so a language added at the end
// keeps every saved choice). Without a saved choice the system's language
// is taken when a table has it, else the first table's.
class GameLanguage {
 public:
  GameLanguage() = delete;

  static constexpr const char* SETTING_KEY = "Language";

  // Shows the chosen language in the current world's texts.
  static void Apply();
  // The place of the language shown in the list of languages.
  static int32_t Chosen();
  // Saves `index` (a place in the list; others are ignored) and shows it:
  // every text with a key follows at once.
  static void Choose(int32_t index);
};

}  // namespace game
