/*
 * Cuts a locale name down to its lower-case language code, or to nothing when the front part is
 * not two or three letters.
 */
#include "engine/services/SystemLanguage.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string LanguageOfLocale(std::string_view locale) {
  // Without a separator the search gives npos, which min turns into the full length.
  const size_t end = std::min(locale.find_first_of("_-.@"), locale.size());
  std::string code(locale.substr(0, end));
  std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const bool letters = std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; });
  if (!letters || code.size() < 2 || code.size() > 3) return {};
  return code;
}

}  // namespace engine
