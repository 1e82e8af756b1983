#include "engine/services/SystemLanguage.h"

#include <cstdlib>

namespace engine {

// The order the C library itself reads them in for messages.
std::string SystemLanguage() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return LanguageOfLocale(value);
  }
  return {};
}

}  // namespace engine
