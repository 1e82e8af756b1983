#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Integer settings kept in one JSON object file, {"key": 12, ...}, rewritten
// atomically on every change. A file that cannot be read is moved aside
// (settings.json.corrupt-<time>) with one line on stderr, and every value
// that could still be read is kept. Nothing here throws into the game: a
// failed write is reported once and the values stay in memory.
class SettingsFile {
 public:
  // Kept in memory only, never written: for tests and tools.
  SettingsFile() = default;
  explicit SettingsFile(std::filesystem::path file);

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  void SetInt(std::string_view key, int32_t value);
  // All of them in one write: after a crash the file holds all or none.
  void SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);
  void DeleteAll();

  const std::filesystem::path& File() const { return file_; }

 private:
  void Load();
  void Save();

  std::filesystem::path file_;  // empty when kept in memory only
  std::map<std::string, int32_t, std::less<>> values_;
  bool writeFailing_ = false;
};

}  // namespace engine
