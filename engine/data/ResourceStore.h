#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"
#include "engine/data/DataError.h"
#include "engine/data/DataIndex.h"
#include "engine/data/StringTable.h"

namespace engine {

// The designer data of one World: its templates (live prototypes), data
// assets and scenes, all by name. Load reads a whole data folder at once and
// either succeeds or throws one DataError and changes nothing.
//
// Types must be registered (TypeRegistry) before Load. A new World starts
// with an empty store, so it needs a Load of its own.
class ResourceStore final : public Subsystem {
 public:
  ResourceStore() = default;
  ~ResourceStore() override;
  ResourceStore(const ResourceStore&) = delete;
  ResourceStore& operator=(const ResourceStore&) = delete;

  // The store of World::Current().
  static ResourceStore& Current();

  // Reads scenes.json, physics.json (into Layers), strings/, assets/**,
  // templates/** and scenes/** under `dataDir`, checking every file. Replaces what was
  // loaded before only when all of it is good.
  void Load(const std::filesystem::path& dataDir);
  bool IsLoaded() const { return loaded_; }
  // The folder last loaded; during Load, the folder being read, so that an
  // asset's OnLoaded can read its files (sprites/, fonts/) from it.
  const std::filesystem::path& DataDir() const { return dataDir_; }

  // The texts the player reads, in every language.
  const StringTable& Strings() const { return strings_; }
  StringTable& Strings() { return strings_; }

  // A template's prototype root, or nullptr. Changes made to it reach every
  // copy made afterwards.
  GameObject* Template(std::string_view name) const;
  std::vector<std::string> TemplateNames() const;

  // A data asset by name, or nullptr when there is none of that type.
  template <class T>
  std::shared_ptr<T> Asset(std::string_view name) const {
    return std::dynamic_pointer_cast<T>(FindAsset(name));
  }
  std::shared_ptr<DataAsset> FindAsset(std::string_view name) const;
  std::vector<std::string> AssetNames() const;

  // The scene list of scenes.json, in build order.
  const std::vector<std::string>& SceneNames() const { return index_.sceneOrder; }
  bool HasScene(std::string_view name) const { return index_.scenes.contains(name); }
  // Creates the scene's objects in the current World; every Awake runs
  // before any Start. Throws DataError for a scene that does not exist.
  void BuildScene(std::string_view name);

 private:
  void Clear();

  DataIndex index_;
  StringTable strings_;
  std::filesystem::path dataDir_;
  bool loaded_ = false;
};

}  // namespace engine
