#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Values for the placeholders of a text: {"wave", "3"} fills "{wave}".
using TextArgs = std::vector<std::pair<std::string, std::string>>;

// The texts a player reads, one table per language, all with the same keys:
//   strings/languages.json  {"languages": [{"code": "en", "name": "English"}, ...]}
//   strings/<code>.json     {"Key": "text with {placeholders}", ...}
// The first language is the reference: every other table holds exactly its
// keys, each with the same placeholders. Loading checks all of that and
// throws one DataError naming the file, the key and what was expected.
class StringTable {
 public:
  struct Language {
    std::string code;
    std::string name;  // in the language itself, for a choice of languages
  };
  using Entries = std::map<std::string, std::string, std::less<>>;

  // The table of the current world's data (empty before it loads any).
  static const StringTable& Current();
  static StringTable& CurrentForChange();

  // Reads strings/ under `dataDir`; a folder without one has no texts.
  // Keeps the current language when the new tables have it.
  void Load(const std::filesystem::path& dataDir);

  const std::vector<Language>& Languages() const { return languages_; }
  // The code of the language shown, empty while nothing is loaded.
  const std::string& LanguageCode() const;
  // False, and nothing changes, for a code no table has.
  bool SetLanguage(std::string_view code);
  // Changes whenever what a key shows may change (a load, a language).
  uint32_t Revision() const { return revision_; }

  bool Has(std::string_view key) const;
  // The text of `key` in the current language; the key itself when no table
  // has it, so a missing text shows as what it is.
  std::string Get(std::string_view key) const;
  std::string Format(std::string_view key, const TextArgs& args) const;
  // Every entry of one language's table, for checks; empty for other codes.
  const Entries& EntriesOf(std::string_view code) const;

 private:
  std::vector<Language> languages_;
  std::vector<Entries> tables_;  // by language
  size_t current_ = 0;
  uint32_t revision_ = 0;
};

// The placeholder names of `text`, in order: "{wave}/{count}" gives wave,
// count. Throws std::invalid_argument for a brace left open or a bad name.
std::vector<std::string> PlaceholdersOf(std::string_view text);
// `text` with each {name} that `args` has replaced by its value.
std::string FillPlaceholders(std::string_view text, const TextArgs& args);

}  // namespace engine
