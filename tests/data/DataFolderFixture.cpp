/*
 * Gives a test its own copy of a data folder on disk, lets it change files there, and turns a
 * failed load into the text of its error.
 */
#include "DataFolderFixture.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "TestTypes.h"

namespace fs = std::filesystem;

DataFolderFixture::DataFolderFixture() {
  datatest::RegisterTestTypes();
  engine::Layers::Reset();
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string id = std::to_string(getpid()) + "-" + test->test_suite_name() + "-" + test->name();
  // Parameterised tests have slashes in their names, as in Cases/BrokenDataTest, which would
  // otherwise become nested folders.
  std::replace(id.begin(), id.end(), '/', '_');
  folder = fs::temp_directory_path() / ("outpost-data-" + id);
  CopyFixture("basic");
}

DataFolderFixture::~DataFolderFixture() {
  fs::remove_all(folder);
  engine::Layers::Reset();
}

void DataFolderFixture::CopyFixture(const std::string& name) {
  // fs::copy fails on files that already exist, and leftover files would be loaded with the new
  // ones.
  fs::remove_all(folder);
  const fs::path fixtures = fs::path(OUTPOST_DATA_DIR).parent_path() / "tests" / "data" / "fixtures";
  fs::copy(fixtures / name, folder, fs::copy_options::recursive);
}

void DataFolderFixture::WriteFile(const std::string& relativePath, const std::string& text) {
  fs::create_directories((folder / relativePath).parent_path());
  // The temporary stream closes at the end of this statement, so its text is written out before a
  // load that follows.
  std::ofstream(folder / relativePath, std::ios::trunc) << text;
}

void DataFolderFixture::RemoveFile(const std::string& relativePath) { fs::remove(folder / relativePath); }

engine::ResourceStore& DataFolderFixture::Load() {
  engine::ResourceStore& store = engine::ResourceStore::Current();
  store.Load(folder);
  return store;
}

std::string DataFolderFixture::LoadError() {
  try {
    Load();
  } catch (const engine::DataError& error) {
    return error.what();
  }
  ADD_FAILURE() << "loading " << folder << " succeeded";
  return {};
}
