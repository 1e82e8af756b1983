/*
 * Gives the whole program one SettingsFile through static calls, most of which simply forward to
 * it. Open, OpenInMemory and SetBeforeSave go through Reset, which swaps the file and attaches the
 * save listener again. The listener is kept outside the file, so it outlives such a swap.
 */
#include "engine/services/SettingsStore.h"

#include <utility>

#include "engine/services/SettingsFile.h"

namespace engine {

namespace {

std::function<void()>& BeforeSave() {
  static std::function<void()> listener;
  return listener;
}

}  // namespace

SettingsFile& SettingsStore::File() {
  static SettingsFile file;
  return file;
}

void SettingsStore::Reset(SettingsFile file) {
  // Writes of the outgoing file must end before it is replaced.
  File().FinishWrites();
  File() = std::move(file);
  File().SetBeforeSave([] {
    // The listener is looked up at each save, and an empty one is skipped.
    if (BeforeSave()) BeforeSave()();
  });
}

void SettingsStore::SetBeforeSave(std::function<void()> listener) {
  BeforeSave() = std::move(listener);
  // Moving the file out and back in keeps its values and hooks up the listener even on the default
  // file, which no Reset has touched yet.
  Reset(std::move(File()));
}

void SettingsStore::Open(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  Reset(SettingsFile());  // lets go of the folder's lock before taking it again
  Reset(SettingsFile(folder / kFileName));
}

void SettingsStore::OpenInMemory() { Reset(SettingsFile()); }

void SettingsStore::WriteInBackground() { File().WriteInBackground(); }
void SettingsStore::FinishWrites() { File().FinishWrites(); }

bool SettingsStore::HasKey(std::string_view key) { return File().HasKey(key); }

int32_t SettingsStore::GetInt(std::string_view key, int32_t defaultValue) { return File().GetInt(key, defaultValue); }

void SettingsStore::SetInt(std::string_view key, int32_t value) { File().SetInt(key, value); }

void SettingsStore::SetInts(std::initializer_list<std::pair<std::string_view, int32_t>> values) {
  File().SetInts(values);
}

void SettingsStore::DeleteAll() { File().DeleteAll(); }

int32_t SettingsStore::GetSavedInt(std::string_view key, int32_t defaultValue) {
  return File().GetSavedInt(key, defaultValue);
}

void SettingsStore::BeginBatch() { File().BeginBatch(); }
void SettingsStore::EndBatch() { File().EndBatch(); }

}  // namespace engine
