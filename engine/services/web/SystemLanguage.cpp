#include "engine/services/SystemLanguage.h"

#include <emscripten.h>

#include <cstdlib>

namespace engine {
namespace {

// The browser's first language ("de-DE"), in memory the caller frees.
// clang-format off
EM_JS(char*, outpost_browser_language, (), {
  const language = (typeof navigator !== "undefined" && navigator.language) || "";
  return stringToNewUTF8(language);
});
// clang-format on

}  // namespace

std::string SystemLanguage() {
  char* language = outpost_browser_language();
  std::string code = LanguageOfLocale(language);
  std::free(language);
  return code;
}

}  // namespace engine
