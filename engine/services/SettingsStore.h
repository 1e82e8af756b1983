#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {

class SettingsFile;

// The player's saved integer settings, reached from anywhere in the game:
//   SettingsStore::SetInt("CurrentMoney", SettingsStore::GetInt("CurrentMoney", 0) + 50);
// The app opens the file in the player's data folder once at start-up; until
// then (in tests and tools) the values live in memory only.
class SettingsStore {
 public:
  static constexpr std::string_view kFileName = "settings.json";

  // Reads <folder>/settings.json, creating the folder when needed. Throws
  // std::filesystem::filesystem_error when the folder cannot be made.
  static void Open(const std::filesystem::path& folder);
  // Forgets every value and keeps new ones in memory only.
  static void OpenInMemory();
  // See SettingsFile::WriteInBackground: for the game, whose frames should
  // not wait for the disk.
  static void WriteInBackground();
  // Blocks until every write under way has reached the disk or failed.
  static void FinishWrites();

  static bool HasKey(std::string_view key);
  static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
  static void SetInt(std::string_view key, int32_t value);
  // Several values in one write, so that they are saved together or not at all.
  static void SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);
  static void DeleteAll();
  // The value the file on the disk holds, for reports of what was saved.
  static int32_t GetSavedInt(std::string_view key, int32_t defaultValue = 0);
  // Called just before each save reaches the file (or, in memory only, is
  // taken as saved), with the values already changed: a record of the run
  // can say so first. Empty: nothing is called.
  static void SetBeforeSave(std::function<void()> listener);
  // See SettingsBatch.
  static void BeginBatch();
  static void EndBatch();

 private:
  static SettingsFile& File();
  static void Reset(SettingsFile file);
};

}  // namespace engine
