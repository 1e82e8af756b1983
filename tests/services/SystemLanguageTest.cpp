/*
 * Checks how a language code is taken from a locale name and which environment variable supplies
 * it.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/SystemLanguage.h"

namespace {

TEST(SystemLanguage, TheLanguageIsTheFrontOfTheLocaleName) {
  // The code ends at the first '_', '-', '.' or '@' and is lower-cased; C and POSIX name no
  // language.
  const std::pair<const char*, const char*> cases[] = {
      {"de_DE.UTF-8", "de"}, {"es-419", "es"}, {"en", "en"}, {"DE-at", "de"}, {"fil_PH", "fil"},
      {"sr_RS@latin", "sr"}, {"C", ""},     {"C.UTF-8", ""}, {"POSIX", ""},  {"", ""},
  };
  for (const auto& [locale, language] : cases) EXPECT_EQ(engine::LanguageOfLocale(locale), language) << locale;
}

TEST(SystemLanguage, LcAllComesBeforeLang) {
  ::unsetenv("LC_MESSAGES");
  ::setenv("LC_ALL", "es_ES.UTF-8", 1);
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(engine::SystemLanguage(), "es");
  ::unsetenv("LC_ALL");
  // With LC_ALL removed, LANG decides.
  EXPECT_EQ(engine::SystemLanguage(), "de");
  ::unsetenv("LANG");
  EXPECT_EQ(engine::SystemLanguage(), "");
}

}  // namespace
