#include "engine/services/SettingsFile.h"

#include <fstream>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Timestamp.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool IsInt32(const Json& value) {
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
  if (!value.is_number_integer()) return false;
  const int64_t number = value.get<int64_t>();
  return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

// Moves a damaged file out of the way under a name that is not taken yet, so
// that nothing the player had is ever deleted.
std::filesystem::path SetAside(const std::filesystem::path& file) {
  const std::string stem = file.string() + ".corrupt-" + UtcTimestamp();
  std::filesystem::path aside = stem;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  std::filesystem::rename(file, aside);
  return aside;
}

}  // namespace

SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)) { Load(); }

bool SettingsFile::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t SettingsFile::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void SettingsFile::SetInt(std::string_view key, int32_t value) { SetInts({{key, value}}); }

void SettingsFile::SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  bool changed = false;
  for (const auto& [key, value] : values) {
    auto [it, added] = values_.try_emplace(std::string(key), value);
    changed = changed || added || it->second != value;
    it->second = value;
  }
  if (changed) Save();
}

void SettingsFile::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  Save();
}

void SettingsFile::Load() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return;  // a first launch

  std::string damage;
  std::ifstream in(file_, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  if (!in) {
    damage = "it cannot be read";
  } else {
    const Json root = Json::parse(text.str(), nullptr, false);
    if (root.is_discarded()) {
      damage = "it is not valid JSON";
    } else if (!root.is_object()) {
      damage = "it is not a JSON object";
    } else {
      for (const auto& [key, value] : root.items()) {
        if (IsInt32(value)) {
          values_[key] = value.get<int32_t>();
        } else {
          damage += (damage.empty() ? "/" : ", /") + key + " is not a 32-bit integer";
        }
      }
    }
  }
  if (damage.empty()) return;

  try {
    const std::filesystem::path aside = SetAside(file_);
    std::cerr << "settings: " << file_.string() << " is damaged (" << damage << "); moved to " << aside.string()
              << ", kept " << values_.size() << " readable values, the rest use their defaults\n";
    if (!values_.empty()) Save();
  } catch (const std::exception& e) {
    std::cerr << "settings: " << file_.string() << " is damaged (" << damage << ") and cannot be moved aside ("
              << e.what() << "); kept " << values_.size() << " readable values\n";
  }
}

void SettingsFile::Save() {
  if (file_.empty()) return;
  Json root = Json::object();
  for (const auto& [key, value] : values_) root[key] = value;
  try {
    WriteFileAtomically(file_, root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n");
    writeFailing_ = false;
  } catch (const std::exception& e) {
    if (!writeFailing_) std::cerr << "settings: changes are kept for this run only: " << e.what() << "\n";
    writeFailing_ = true;
  }
}

}  // namespace engine
