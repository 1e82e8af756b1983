/*
 * Reads, checks and serves the text tables. Load builds a whole new set in a local object:
 * ReadLanguages gives the list, ReadTable reads one file per language, and the first table is the
 * reference for those after it. The result replaces the live object only when nothing has thrown.
 * From then on languages_ and tables_ run in parallel, current_ indexes both, and revision_ tells
 * readers that shown texts may differ. PlaceholdersOf is the strict parser used while loading,
 * FillPlaceholders the lenient one used when a text is shown.
 */
#include "engine/data/StringTable.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/data/DataFolder.h"
#include "engine/data/JsonChecks.h"
#include "engine/data/ResourceStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Pointer = Json::json_pointer;

constexpr const char* kFolder = "strings";

bool IsNameChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The code also names the table's file; the limit of three letters keeps it from clashing with
// languages.json.
bool IsLanguageCode(const std::string& code) {
  return code.size() >= 2 && code.size() <= 3 && std::ranges::all_of(code, [](char c) { return c >= 'a' && c <= 'z'; });
}

std::vector<StringTable::Language> ReadLanguages(const fs::path& dataDir) {
  const DataFile file = ReadDataFile(dataDir, fs::path(kFolder) / "languages.json");
  static constexpr std::string_view kKeys[] = {"languages"};
  if (!file.json.is_object()) RejectData(file.path, Pointer(), "an object");
  CheckKeys(file.json, file.path, Pointer(), kKeys);
  const auto list = file.json.find("languages");
  // Load takes front() of the result as the reference, so an empty list must not get through.
  if (list == file.json.end() || !list->is_array() || list->empty()) {
    RejectData(file.path, Pointer("/languages"), "a list of languages, the reference first");
  }
  std::vector<StringTable::Language> languages;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entry = (*list)[i];
    const Pointer at = Pointer("/languages") / i;
    static constexpr std::string_view kEntryKeys[] = {"code", "name"};
    if (!entry.is_object()) RejectData(file.path, at, "{\"code\": \"de\", \"name\": \"Deutsch\"}");
    CheckKeys(entry, file.path, at, kEntryKeys);
    const auto code = entry.find("code");
    if (code == entry.end() || !code->is_string() || !IsLanguageCode(code->get<std::string>())) {
      RejectData(file.path, at / "code", "a language code of two or three small letters (\"de\")");
    }
    const auto name = entry.find("name");
    if (name == entry.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      RejectData(file.path, at / "name", "the language's name in that language (\"Deutsch\")");
    }
    // SetLanguage and EntriesOf stop at the first entry with a code, so a repeated code would
    // leave its later entry out of reach.
    for (const StringTable::Language& earlier : languages) {
      if (earlier.code == code->get<std::string>()) RejectData(file.path, at / "code", "a code not listed before");
    }
    languages.push_back({code->get<std::string>(), name->get<std::string>()});
  }
  return languages;
}

std::string Listed(const std::vector<std::string>& names) {
  std::vector<std::string> shown;
  for (const std::string& name : names) shown.push_back("{" + name + "}");
  return shown.empty() ? "no placeholders" : "the placeholders " + JoinNames(shown);
}

// Sorted because a translation may order its placeholders differently: "{count} of {wave}" matches
// "{wave}: {count}". Repeats still count, so a name used twice in the reference must appear twice
// here. The parser's message is passed on as what was expected at this key.
std::vector<std::string> SortedPlaceholders(const std::string& file, const std::string& key, const std::string& text) {
  try {
    std::vector<std::string> names = PlaceholdersOf(text);
    std::ranges::sort(names);
    return names;
  } catch (const std::invalid_argument& error) {
    RejectData(file, Pointer() / key, error.what());
  }
}

// One language's table, checked against the reference (none for the reference itself).
StringTable::Entries ReadTable(const fs::path& dataDir, const std::string& code, const StringTable::Entries* reference,
                               const std::string& referencePath) {
  const DataFile file = ReadDataFile(dataDir, fs::path(kFolder) / (code + ".json"));
  if (!file.json.is_object()) RejectData(file.path, Pointer(), "an object of keys and their texts");
  StringTable::Entries entries;
  for (const auto& [key, value] : file.json.items()) {
    if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
      RejectData(file.path, Pointer() / key, "a text (a non-empty string)");
    }
    const std::vector<std::string> placeholders = SortedPlaceholders(file.path, key, value.get<std::string>());
    if (reference) {
      const auto in = reference->find(key);
      if (in == reference->end()) RejectData(file.path, Pointer() / key, "only keys that " + referencePath + " has");
      const std::vector<std::string> wanted = SortedPlaceholders(referencePath, key, in->second);
      if (placeholders != wanted) {
        RejectData(file.path, Pointer() / key, Listed(wanted) + ", as in " + referencePath);
      }
    }
    entries.emplace(key, value.get<std::string>());
  }
  if (reference) {
    // The loop above rejects extra keys, this one missing keys, so past it both tables hold the
    // same set. Has relies on that, since it looks only in the first table.
    for (const auto& [key, text] : *reference) {
      if (!entries.contains(key)) RejectData(file.path, Pointer() / key, "a text (" + referencePath + " has this key)");
    }
  }
  return entries;
}

}  // namespace

// Jumps from brace to brace. A '}' met first has no opener and throws; "{a{b}" runs to the first
// '}' and fails as the name "a{b". A loaded text can therefore hold no brace outside a
// placeholder.
std::vector<std::string> PlaceholdersOf(std::string_view text) {
  std::vector<std::string> names;
  for (size_t at = 0; (at = text.find_first_of("{}", at)) != std::string_view::npos;) {
    const size_t close = text.find('}', at);
    if (text[at] == '}' || close == std::string_view::npos) {
      throw std::invalid_argument("each '{' closed by a '}' around a placeholder's name");
    }
    const std::string_view name = text.substr(at + 1, close - at - 1);
    if (name.empty() || !std::ranges::all_of(name, IsNameChar)) {
      throw std::invalid_argument("a placeholder name of letters, digits and '_' between '{' and '}'");
    }
    names.emplace_back(name);
    at = close + 1;
  }
  return names;
}

// Copies in one pass and does not rescan inserted values, so a value containing "{x}" stays as
// written. With only wave = 3 given, "{wave}/{count}" becomes "3/{count}". If `args` repeats a
// name, its first pair wins.
std::string FillPlaceholders(std::string_view text, const TextArgs& args) {
  std::string filled;
  size_t from = 0;
  for (size_t open; (open = text.find('{', from)) != std::string_view::npos;) {
    const size_t close = text.find('}', open);
    // An unclosed brace ends the search, and the append after the loop keeps the rest of the text
    // unchanged.
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 1, close - open - 1);
    const auto arg = std::ranges::find_if(args, [name](const auto& pair) { return pair.first == name; });
    filled.append(text.substr(from, open - from));
    if (arg != args.end()) {
      filled += arg->second;
    } else {
      filled.append(text.substr(open, close + 1 - open));
    }
    from = close + 1;
  }
  filled.append(text.substr(from));
  return filled;
}

const StringTable& StringTable::Current() { return CurrentForChange(); }

// The table belongs to the current World's ResourceStore, so ask again after the current World
// changes.
StringTable& StringTable::CurrentForChange() { return World::Current().GetSubsystem<ResourceStore>().Strings(); }

void StringTable::Load(const fs::path& dataDir) {
  StringTable next;
  if (fs::is_directory(dataDir / kFolder)) {
    next.languages_ = ReadLanguages(dataDir);
    const std::string referencePath = (fs::path(kFolder) / (next.languages_.front().code + ".json")).generic_string();
    for (const Language& language : next.languages_) {
      // Taken anew on each turn, because push_back may move the tables and leave an earlier
      // pointer dangling.
      const Entries* reference = next.tables_.empty() ? nullptr : &next.tables_.front();
      next.tables_.push_back(ReadTable(dataDir, language.code, reference, referencePath));
    }
    // A table whose language is not listed would never be read, so it is rejected rather than
    // ignored. This still runs before the live object is touched.
    for (const auto& entry : fs::directory_iterator(dataDir / kFolder)) {
      const std::string code = entry.path().stem().string();
      if (entry.path().extension() != ".json" || code == "languages") continue;
      if (std::ranges::none_of(next.languages_, [&code](const Language& l) { return l.code == code; })) {
        RejectData((fs::path(kFolder) / entry.path().filename()).generic_string(), Pointer(),
                   "a table of a language listed in strings/languages.json");
      }
    }
  }
  // Must be a copy: LanguageCode returns a reference into the languages_ that the move below
  // replaces.
  const std::string kept = LanguageCode();
  // A fresh table counts from 0, so the old count is carried on. It also starts at the first
  // language; if SetLanguage then moves to another, that adds one more. From revision 5, a load
  // ends at 6 or 7.
  next.revision_ = revision_ + 1;
  *this = std::move(next);
  SetLanguage(kept);
}

const std::string& StringTable::LanguageCode() const {
  static const std::string kNone;
  return languages_.empty() ? kNone : languages_[current_].code;
}

// Choosing the language already shown returns true but leaves the revision alone, so readers do
// not refresh for nothing.
bool StringTable::SetLanguage(std::string_view code) {
  const auto found = std::ranges::find_if(languages_, [code](const Language& l) { return l.code == code; });
  if (found == languages_.end()) return false;
  const auto index = static_cast<size_t>(found - languages_.begin());
  if (index != current_) {
    current_ = index;
    ++revision_;
  }
  return true;
}

bool StringTable::Has(std::string_view key) const { return !tables_.empty() && tables_.front().contains(key); }

std::string StringTable::Get(std::string_view key) const {
  if (!tables_.empty()) {
    const Entries& table = tables_[current_];
    if (const auto found = table.find(key); found != table.end()) return found->second;
  }
  return std::string(key);
}

std::string StringTable::Format(std::string_view key, const TextArgs& args) const {
  return FillPlaceholders(Get(key), args);
}

// Relies on tables_ having the same order as languages_. The static empty table gives an unknown
// code something valid to refer to.
const StringTable::Entries& StringTable::EntriesOf(std::string_view code) const {
  static const Entries kEmpty;
  for (size_t i = 0; i < languages_.size(); ++i) {
    if (languages_[i].code == code) return tables_[i];
  }
  return kEmpty;
}

}  // namespace engine
