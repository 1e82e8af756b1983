#pragma once

#include <string>
#include <string_view>

namespace engine {

// The language the player's system asks for, as a small-letter code ("de"),
// empty when it names none: on the desktop the first of LC_ALL,
// LC_MESSAGES and LANG that is set, in the browser navigator.language.
std::string SystemLanguage();

// The language code at the front of a locale name: "de_DE.UTF-8" and
// "es-419" give "de" and "es"; "C", "POSIX" and "" give "".
std::string LanguageOfLocale(std::string_view locale);

}  // namespace engine
