/*
 * Loads the whole shipped data folder through the resource store and compares what the store lists
 * with the files on disk. The expected names come from a separate walk of the folder, so a file
 * the store leaves out and a name with no file behind it both fail. Each template is then written
 * back as JSON.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/ResourceStore.h"

#include "app/RegisterTypes.h"

namespace {

namespace fs = std::filesystem;

// The stems of the .json files under `folder` of the data folder.
std::set<std::string> FileNames(const char* folder) {
  std::set<std::string> names;
  const fs::path root = fs::path(OUTPOST_DATA_DIR) / folder;
  // A missing folder counts as holding no names; the directory iterator would throw on it.
  if (!fs::is_directory(root)) return names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // Only the stem is kept, so files with the same stem in different subfolders count once.
    if (entry.path().extension() == ".json") names.insert(entry.path().stem().string());
  }
  return names;
}

TEST(ShippedData, ShippedDataLoads) {
  app::RegisterAllTypes();
  engine::World world;
  engine::ResourceStore& store = engine::ResourceStore::Current();
  try {
    store.Load(OUTPOST_DATA_DIR);
  } catch (const engine::DataError& error) {
    // FAIL leaves the test here, so nothing below runs on a partial load.
    FAIL() << error.what();
  }
  const std::vector<std::string> templates = store.TemplateNames();
  const std::vector<std::string> assets = store.AssetNames();
  EXPECT_EQ(std::set<std::string>(templates.begin(), templates.end()), FileNames("templates"));
  EXPECT_EQ(std::set<std::string>(assets.begin(), assets.end()), FileNames("assets"));
  for (const std::string& scene : store.SceneNames()) EXPECT_TRUE(store.HasScene(scene)) << scene;
  // Every field of every type can be written back out, as the debug print does.
  for (const std::string& name : templates) {
    EXPECT_FALSE(engine::JsonWriter::WriteObject(*store.Template(name)).empty()) << name;
  }
}

}  // namespace
