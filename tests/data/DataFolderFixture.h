#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/data/ResourceStore.h"

// A World with the test types registered, and a copy of a fixture data
// folder (tests/data/fixtures/<name>) in a temporary folder that a test may
// change file by file.
class DataFolderFixture : public ::testing::Test {
 protected:
  DataFolderFixture();
  ~DataFolderFixture() override;

  // Replaces the temporary folder with a fresh copy of fixture `name`.
  void CopyFixture(const std::string& name);
  void WriteFile(const std::string& relativePath, const std::string& text);
  void RemoveFile(const std::string& relativePath);
  // Loads the temporary folder into the World's store.
  engine::ResourceStore& Load();
  // The message of the DataError that loading throws; fails the test when
  // loading succeeds.
  std::string LoadError();

  engine::World world;
  std::filesystem::path folder;
};
