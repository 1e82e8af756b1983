#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

// One parsed designer file; `path` is relative to the data folder
// ("templates/enemies/Scorpion.json"), as error messages show it.
struct DataFile {
  std::string path;
  nlohmann::json json;
};

struct TemplateEntry {
  DataFile file;
  GameObject* prototype = nullptr;
};

struct AssetEntry {
  DataFile file;
  std::shared_ptr<DataAsset> asset;
};

// Everything a data folder names, as files and the things made from them.
struct DataIndex {
  std::map<std::string, TemplateEntry, std::less<>> templates;
  std::map<std::string, AssetEntry, std::less<>> assets;
  std::map<std::string, DataFile, std::less<>> scenes;
  std::vector<std::string> sceneOrder;
  std::vector<std::string> layers{"Default"};
  std::vector<std::pair<std::string, std::string>> ignoredLayerPairs;
  std::vector<std::string> queriedTriggerLayers;
};

}  // namespace engine
