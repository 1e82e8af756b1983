#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/services/BackgroundFileWriter.h"
#include "engine/services/FileLock.h"

namespace engine {

// Integer settings kept in one JSON object file, {"key": 12, ...}, rewritten
// atomically on every change. A damaged file is copied aside
// (settings.json.corrupt-<time>) and replaced by what could still be read,
// with one line on stderr. A file that exists but cannot be read, or a
// folder another game holds (settings.json.lock), is left alone: this run
// keeps its changes in memory only. Nothing here throws into the game: a
// failed write is reported once and the values stay in memory.
class SettingsFile {
 public:
  // Kept in memory only, never written: for tests and tools.
  SettingsFile() = default;
  explicit SettingsFile(std::filesystem::path file);

  bool HasKey(std::string_view key) const;
  int32_t GetInt(std::string_view key, int32_t defaultValue) const;
  // The value as the file on the disk holds it: differs from GetInt while
  // writes fail or saving is off. In memory only, the same as GetInt. Waits
  // for the writes under way, so what it says is saved is on the disk.
  int32_t GetSavedInt(std::string_view key, int32_t defaultValue) const;
  void SetInt(std::string_view key, int32_t value);
  // All of them in one write: after a crash the file holds all or none.
  void SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values);
  void DeleteAll();

  // Between these, changes stay in memory; the last End writes them all at
  // once, so an outcome made of several calls is saved whole or not at all.
  void BeginBatch();
  void EndBatch();

  // Called before each save, see SettingsStore::SetBeforeSave.
  void SetBeforeSave(std::function<void()> listener) { beforeSave_ = std::move(listener); }

  // From now on each write goes to the disk on a thread of its own, and the
  // caller goes on at once (a battle's end does not stall on the flushes).
  void WriteInBackground();
  // Blocks until every write under way has reached the disk or failed.
  void FinishWrites() const;

  const std::filesystem::path& File() const { return file_; }
  // False when this run cannot save: the file is unreadable or the folder
  // is in use by another game.
  bool Saving() const { return saving_; }

 private:
  void Load();
  void Repair(const std::string& damaged, const std::string& damage);
  void Save();

  std::filesystem::path file_;  // empty when kept in memory only
  FileLock lock_;
  using Values = std::map<std::string, int32_t, std::less<>>;

  Values values_;
  mutable Values written_;  // as the disk holds them
  // Writes handed to the background writer, by number, not yet seen to end.
  mutable std::map<uint64_t, Values> underWay_;
  bool saving_ = true;
  bool writeFailing_ = false;
  int batchDepth_ = 0;
  bool batchChanged_ = false;
  std::function<void()> beforeSave_;

  std::unique_ptr<BackgroundFileWriter> writer_;  // after the lock: it finishes before the lock goes
};

}  // namespace engine
