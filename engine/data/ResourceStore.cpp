#include "engine/data/ResourceStore.h"

#include <utility>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/data/DataFolder.h"
#include "engine/data/IndexResolver.h"
#include "engine/data/JsonChecks.h"
#include "engine/data/JsonReader.h"
#include "engine/data/ObjectBuilder.h"

namespace engine {
namespace {

using Pointer = nlohmann::json::json_pointer;

// Empties every Asset field of a data asset. Assets may name each other in
// a loop (a wave table whose next is itself); shared ownership cannot free a
// loop, so the store cuts the links when it lets its assets go.
class AssetLinkCutter final : public FieldWalker {
 public:
  void VisitAsset(const char*, std::string&, AssetAccess& asset) override { asset.Assign(nullptr); }
};

void CutAssetLinks(const DataIndex& index) {
  AssetLinkCutter cutter;
  for (const auto& [name, entry] : index.assets) entry.asset->Reflect(cutter);
}

void ReadAssetFields(const AssetEntry& entry, const DataIndex& index) {
  const IndexResolver resolver(index, nullptr);
  JsonReader::ReadAll(*entry.asset, entry.file.json, entry.file.path, resolver, Pointer(), {"type"});
}

// Runs once every asset's fields are read, so a check may look into the
// assets it names.
void CheckAsset(const AssetEntry& entry) {
  try {
    entry.asset->OnLoaded();
  } catch (const std::invalid_argument& error) {
    throw DataError::FromCheck(entry.file.path, "", error.what());
  }
}

// Builds every scene once, as prototypes that never wake, so that a broken
// scene fails the load; then removes them.
void CheckScenes(const DataIndex& index) {
  ObjectBuilder builder(index, ObjectBuilder::Mode::kPrototypes);
  try {
    for (const auto& [name, file] : index.scenes) builder.BuildScene(file);
    builder.ReadFields();
  } catch (...) {
    builder.DestroyBuilt();
    throw;
  }
  builder.DestroyBuilt();
}

}  // namespace

// The World removes its prototypes before its subsystems, so only the
// assets are left to let go.
ResourceStore::~ResourceStore() { CutAssetLinks(index_); }

ResourceStore& ResourceStore::Current() { return World::Current().GetSubsystem<ResourceStore>(); }

void ResourceStore::Load(const std::filesystem::path& dataDir) {
  DataIndex next = ReadDataFolder(dataDir);
  StringTable nextStrings = strings_;
  nextStrings.Load(dataDir);
  ObjectBuilder builder(next, ObjectBuilder::Mode::kPrototypes);
  const std::filesystem::path previousDir = std::exchange(dataDir_, dataDir);
  try {
    // Every prototype exists before any field is read, so templates and
    // assets may name each other in any order.
    for (auto& [name, entry] : next.templates) entry.prototype = &builder.BuildTemplate(name, entry.file);
    builder.ReadFields();
    for (const auto& [name, entry] : next.assets) ReadAssetFields(entry, next);
    for (const auto& [name, entry] : next.assets) CheckAsset(entry);
    CheckScenes(next);
  } catch (...) {
    builder.DestroyBuilt();
    CutAssetLinks(next);
    dataDir_ = previousDir;
    throw;
  }
  Clear();
  Layers::Configure(next.layers, next.ignoredLayerPairs, next.queriedTriggerLayers);
  index_ = std::move(next);
  strings_ = std::move(nextStrings);
  loaded_ = true;
}

void ResourceStore::Clear() {
  CutAssetLinks(index_);
  for (auto& [name, entry] : index_.templates) {
    if (entry.prototype) World::Current().DestroyPrototype(*entry.prototype);
  }
  index_ = DataIndex{};
  loaded_ = false;
}

GameObject* ResourceStore::Template(std::string_view name) const {
  auto found = index_.templates.find(name);
  return found == index_.templates.end() ? nullptr : found->second.prototype;
}

std::vector<std::string> ResourceStore::TemplateNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : index_.templates) names.push_back(name);
  return names;
}

std::shared_ptr<DataAsset> ResourceStore::FindAsset(std::string_view name) const {
  auto found = index_.assets.find(name);
  return found == index_.assets.end() ? nullptr : found->second.asset;
}

std::vector<std::string> ResourceStore::AssetNames() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : index_.assets) names.push_back(name);
  return names;
}

void ResourceStore::BuildScene(std::string_view name) {
  auto found = index_.scenes.find(name);
  if (found == index_.scenes.end()) {
    std::vector<std::string_view> known;
    for (const auto& [sceneName, file] : index_.scenes) known.push_back(sceneName);
    throw DataError(
        "scenes.json", "/scenes",
        "the name of a scene (there is no scene \"" + std::string(name) + "\"; there are: " + JoinNames(known) + ")");
  }
  World& world = World::Current();
  ObjectBuilder builder(index_, ObjectBuilder::Mode::kLiveObjects);
  world.BeginLoad();
  try {
    builder.BuildScene(found->second);
    builder.ReadFields();
  } catch (...) {
    builder.DestroyBuilt();
    world.EndLoad();
    throw;
  }
  world.EndLoad();
}

}  // namespace engine
