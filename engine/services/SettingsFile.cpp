/*
 * Holds integer settings in memory and mirrors them to a JSON file. Load fills values_ at
 * construction and hands damaged content to Repair; later changes go through Save, which defers
 * them during a batch, writes at once, or passes them to the background writer. values_ is what
 * the game sees, while written_ follows what the disk holds and underWay_ keeps a snapshot for
 * each background write until FinishWrites settles it.
 */
#include "engine/services/SettingsFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Timestamp.h"

namespace engine {
namespace {

using Json = nlohmann::json;

bool IsInt32(const Json& value) {
  // Unsigned values are tested first because 18446744073709551615 read as int64_t would turn into
  // -1 and pass the range check below.
  if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
  if (!value.is_number_integer()) return false;
  const int64_t number = value.get<int64_t>();
  return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max();
}

// The whole file, or the reason it cannot be read (errno's words).
struct ReadResult {
  std::string text;
  std::string error;
};

ReadResult ReadWhole(const std::filesystem::path& file) {
  ReadResult result;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    result.error = std::strerror(errno);
    return result;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      // A signal interrupted the read before any data arrived, so it is simply tried again.
      if (errno == EINTR) continue;
      result.error = std::strerror(errno);
      break;
    }
    result.text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return result;
}

// A name beside `file` that is not taken yet, so that no copy the player
// had is ever replaced.
std::filesystem::path AsideName(const std::filesystem::path& file) {
  const std::string stem = file.string() + ".corrupt-" + UtcTimestamp();
  std::filesystem::path aside = stem;
  // Only a second copy within the same second needs a number, and it gets "-2".
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = stem + "-" + std::to_string(n);
  return aside;
}

constexpr const char* kWriteFailed = "settings: changes are kept for this run only: ";

std::filesystem::path LockFileOf(const std::filesystem::path& file) {
  std::filesystem::path lock = file;
  // Appending with += extends the file name itself; /= would make a path below it.
  lock += ".lock";
  return lock;
}

}  // namespace

// The lock's name is taken from file_, not from the moved-from parameter, so file_ must stay
// declared before lock_. A busy lock only turns saving off: Load still runs, and the game starts
// with the saved values.
SettingsFile::SettingsFile(std::filesystem::path file) : file_(std::move(file)), lock_(LockFileOf(file_)) {
  if (lock_.Busy()) {
    saving_ = false;
    std::cerr << "settings: another game is using " << file_.parent_path().string()
              << "; this one plays without saving\n";
  }
  Load();
}

bool SettingsFile::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

int32_t SettingsFile::GetInt(std::string_view key, int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

int32_t SettingsFile::GetSavedInt(std::string_view key, int32_t defaultValue) const {
  FinishWrites();
  auto it = written_.find(key);
  return it == written_.end() ? defaultValue : it->second;
}

void SettingsFile::SetInt(std::string_view key, int32_t value) { SetInts({{key, value}}); }

void SettingsFile::SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  bool changed = false;
  for (const auto& [key, value] : values) {
    auto [it, added] = values_.try_emplace(std::string(key), value);
    // A new key already holds the value after try_emplace, so only `added` reveals it. Setting 5
    // over 5 changes nothing and causes no save.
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

void SettingsFile::WriteInBackground() {
  if (!file_.empty() && !writer_) writer_ = std::make_unique<BackgroundFileWriter>(file_, kWriteFailed);
}

void SettingsFile::FinishWrites() const {
  if (!writer_) return;
  const uint64_t written = writer_->Wait();
  // Only the snapshot with the number Wait returns becomes written_. If none has that number,
  // written_ keeps its earlier values. The other snapshots can go, as nothing is under way after
  // the wait.
  if (auto it = underWay_.find(written); it != underWay_.end()) written_ = std::move(it->second);
  underWay_.clear();
}

void SettingsFile::BeginBatch() { ++batchDepth_; }

void SettingsFile::EndBatch() {
  // An End without a Begin is ignored. With two nested batches the first End lowers the depth from
  // 2 to 1 and returns; the second reaches 0 and saves, if anything changed.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  if (std::exchange(batchChanged_, false)) Save();
}

void SettingsFile::Load() {
  std::error_code error;
  // When the existence check itself fails, loading goes on, so that ReadWhole reports the reason
  // instead of the file passing for a first launch.
  if (!std::filesystem::exists(file_, error) && !error) return;  // a first launch

  const ReadResult read = ReadWhole(file_);
  if (!read.error.empty()) {
    // Not damaged, only out of reach: keep it as it is and write nothing over it.
    saving_ = false;
    std::cerr << "settings: " << file_.string() << " cannot be read (" << read.error
              << "); it is left as it is and this run plays without saving\n";
    return;
  }
  std::string damage;
  // With exceptions turned off, a syntax error comes back as a discarded value.
  const Json root = Json::parse(read.text, nullptr, false);
  if (root.is_discarded()) {
    damage = "it is not valid JSON";
  } else if (!root.is_object()) {
    damage = "it is not a JSON object";
  } else {
    for (const auto& [key, value] : root.items()) {
      if (IsInt32(value)) {
        // Good entries survive bad neighbours: {"a": 1, "b": "x"} keeps a as 1 and reports only
        // /b.
        values_[key] = value.get<int32_t>();
      } else {
        damage += (damage.empty() ? "/" : ", /") + key + " is not a 32-bit integer";
      }
    }
  }
  if (damage.empty()) {
    written_ = values_;
    return;
  }
  // While another game holds the lock, even a damaged file is left untouched.
  if (saving_) Repair(read.text, damage);
}

// The copy goes aside before the repaired file replaces the damaged one, so
// a game killed in between finds the damaged file again and repairs it anew.
void SettingsFile::Repair(const std::string& damaged, const std::string& damage) {
  try {
    const std::filesystem::path aside = AsideName(file_);
    WriteFileAtomically(aside, damaged);
    std::cerr << "settings: " << file_.string() << " is damaged (" << damage << "); copied to " << aside.string()
              << ", kept " << values_.size() << " readable values, the rest use their defaults\n";
    Save();
  } catch (const std::exception& e) {
    std::cerr << "settings: " << file_.string() << " is damaged (" << damage << ") and cannot be copied aside ("
              << e.what() << "); kept " << values_.size() << " readable values\n";
  }
}

void SettingsFile::Save() {
  // The batch check comes before the listener, so a batch of many changes calls it once, at the
  // outermost End.
  if (batchDepth_ > 0) {
    batchChanged_ = true;
    return;
  }
  if (beforeSave_) beforeSave_();
  if (file_.empty()) {
    written_ = values_;
    return;
  }
  if (!saving_) return;
  Json root = Json::object();
  for (const auto& [key, value] : values_) root[key] = value;
  // A key with invalid UTF-8 would make dump throw outside the try below; the replace handler
  // substitutes the bad bytes instead.
  std::string contents = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  if (writer_) {
    underWay_.emplace(writer_->Write(std::move(contents)), values_);
    return;
  }
  try {
    WriteFileAtomically(file_, contents);
    written_ = values_;
    // A success arms the message again, so each unbroken series of failures is reported once.
    writeFailing_ = false;
  } catch (const std::exception& e) {
    if (!writeFailing_) std::cerr << kWriteFailed << e.what() << "\n";
    writeFailing_ = true;
  }
}

}  // namespace engine
