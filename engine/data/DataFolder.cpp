/*
 * Reads a data folder into a DataIndex and throws a DataError at the first broken rule.
 * ReadDataFolder fills one index in a fixed order: scene list, layer table, then the asset,
 * template and scene files through IndexFolder. At the end it compares the scene list with the
 * scene files found. The JSON of those three kinds of file stays in the index for later reading:
 * assets are made here but given just their name, and template prototypes stay null.
 */
#include "engine/data/DataFolder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Layers.h"
#include "engine/core/TypeRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/JsonChecks.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Pointer = Json::json_pointer;

// Every .json file under `dataDir/folder`, as paths relative to `dataDir`,
// sorted so that loading is the same on every machine.
std::vector<fs::path> JsonFilesUnder(const fs::path& dataDir, const char* folder) {
  std::vector<fs::path> files;
  // A missing folder counts as an empty one. Without this test the directory iterator would throw
  // a filesystem error.
  if (!fs::is_directory(dataDir / folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(dataDir / folder)) {
    if (entry.is_regular_file() && entry.path().extension() == ".json") {
      files.push_back(fs::relative(entry.path(), dataDir));
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// The names a JSON array of strings holds; each non-empty and used once.
std::vector<std::string> ReadNames(const DataFile& file, const Json& array, const Pointer& at, const char* what) {
  if (!array.is_array()) RejectData(file.path, at, std::string("an array of ") + what);
  std::vector<std::string> names;
  for (size_t i = 0; i < array.size(); ++i) {
    const Json& name = array[i];
    // The type test must come first, as get_ref throws the JSON library's own error on a value
    // that is not a string.
    if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
      RejectData(file.path, at / i, std::string("a name of ") + what + " (a non-empty string)");
    }
    // The error points at the repeat, not at the first use: ["A", "B", "A"] fails at index 2.
    if (std::find(names.begin(), names.end(), name.get<std::string>()) != names.end()) {
      RejectData(file.path, at / i, "a name not listed before");
    }
    names.push_back(name.get<std::string>());
  }
  return names;
}

// Returns a reference into `file.json`, so the result must not outlive `file`. A missing key is
// reported at the place where it should stand.
const Json& Require(const DataFile& file, const char* key, const char* what) {
  auto found = file.json.find(key);
  if (found == file.json.end()) RejectData(file.path, Pointer() / key, what);
  return *found;
}

void ReadSceneList(const fs::path& dataDir, DataIndex& index) {
  const DataFile file = ReadDataFile(dataDir, "scenes.json");
  static constexpr std::string_view kKeys[] = {"scenes"};
  // Comes before CheckKeys because items() also walks arrays, with the index as key: a bare list
  // would be reported as having an unknown key "0".
  if (!file.json.is_object()) RejectData(file.path, Pointer(), "an object");
  CheckKeys(file.json, file.path, Pointer(), kKeys);
  // Whether each name has a scene file can't be checked yet; ReadDataFolder does that once the
  // scene files are indexed.
  index.sceneOrder = ReadNames(file, Require(file, "scenes", "the list of scene names"), Pointer("/scenes"), "scenes");
}

void ReadIgnoredPairs(const DataFile& file, DataIndex& index) {
  auto ignore = file.json.find("ignore");
  if (ignore == file.json.end()) return;
  if (!ignore->is_array()) RejectData(file.path, Pointer("/ignore"), "an array of layer pairs");
  for (size_t i = 0; i < ignore->size(); ++i) {
    const Pointer at = Pointer("/ignore") / i;
    const Json& pair = (*ignore)[i];
    if (!pair.is_array() || pair.size() != 2) RejectData(file.path, at, "a pair of layer names");
    for (size_t side = 0; side < 2; ++side) {
      // Both names must already be in `index.layers`, so the layer list has to be read before the
      // pairs.
      if (!pair[side].is_string() ||
          std::find(index.layers.begin(), index.layers.end(), pair[side].get<std::string>()) == index.layers.end()) {
        RejectData(file.path, at / side, "a layer listed under \"layers\"");
      }
    }
    // Pairs are kept in the order written, and a layer may be paired with itself, which
    // ReadQueriedTriggers relies on.
    index.ignoredLayerPairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
  }
}

// Layers whose triggers the colliders they meet look for; two such layers
// must not meet, as each side would find the other.
void ReadQueriedTriggers(const DataFile& file, DataIndex& index) {
  auto queried = file.json.find("queriedTriggers");
  if (queried == file.json.end()) return;
  const Pointer at("/queriedTriggers");
  index.queriedTriggerLayers = ReadNames(file, *queried, at, "layers");
  const auto& names = index.queriedTriggerLayers;
  for (size_t i = 0; i < names.size(); ++i) {
    if (std::find(index.layers.begin(), index.layers.end(), names[i]) == index.layers.end()) {
      RejectData(file.path, at / i, "a layer listed under \"layers\"");
    }
    // `j` runs up to and including `i`, so a queried layer must also ignore itself, and each
    // combination is checked once. For queried layers A and B the file needs the pairs A-A, B-A
    // and B-B.
    for (size_t j = 0; j <= i; ++j) {
      const auto& pairs = index.ignoredLayerPairs;
      // A pair counts whichever way round the designer wrote it.
      const std::pair<std::string, std::string> pair{names[i], names[j]}, turned{names[j], names[i]};
      if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end() &&
          std::find(pairs.begin(), pairs.end(), turned) == pairs.end()) {
        RejectData(file.path, at / i,
                   "a layer that meets no queried layer (add the pair " + names[i] + ", " + names[j] + " under \"ignore\")");
      }
    }
  }
}

void ReadLayerTable(const fs::path& dataDir, DataIndex& index) {
  const DataFile file = ReadDataFile(dataDir, "physics.json");
  static constexpr std::string_view kKeys[] = {"layers", "ignore", "queriedTriggers"};
  if (!file.json.is_object()) RejectData(file.path, Pointer(), "an object");
  CheckKeys(file.json, file.path, Pointer(), kKeys);
  index.layers = ReadNames(file, Require(file, "layers", "the list of layer names"), Pointer("/layers"), "layers");
  if (index.layers.empty() || index.layers.front() != "Default") {
    RejectData(file.path, Pointer("/layers/0"), "\"Default\" first (objects without a layer are on it)");
  }
  // The message spells out the limit itself, so it has to change together with kMaxLayers.
  if (index.layers.size() > static_cast<size_t>(Layers::kMaxLayers)) {
    RejectData(file.path, Pointer("/layers"), "at most 32 layers");
  }
  // The order matters: ReadQueriedTriggers looks up the pairs that ReadIgnoredPairs has stored.
  ReadIgnoredPairs(file, index);
  ReadQueriedTriggers(file, index);
}

// These overloads let IndexFolder find the path of an earlier file whether the map holds plain
// files or entries.
const DataFile& FileOf(const DataFile& file) { return file; }
const DataFile& FileOf(const TemplateEntry& entry) { return entry.file; }
const DataFile& FileOf(const AssetEntry& entry) { return entry.file; }

// Each file of `folder` under the name of its stem, which must be unique.
template <class Entry, class Make>
void IndexFolder(const fs::path& dataDir, const char* folder, const char* kind,
                 std::map<std::string, Entry, std::less<>>& into, Make make) {
  for (const fs::path& relative : JsonFilesUnder(dataDir, folder)) {
    // Subfolders are not part of the name: "templates/enemies/Scorpion.json" is "Scorpion" and
    // clashes with a Scorpion.json in any other subfolder of templates. Each kind has its own map,
    // so a template and an asset may share a name.
    const std::string name = relative.stem().string();
    DataFile file = ReadDataFile(dataDir, relative);
    if (auto earlier = into.find(name); earlier != into.end()) {
      RejectData(file.path, Pointer(),
                 std::string("a ") + kind + " name used once (" + FileOf(earlier->second).path + " has the same name)");
    }
    into.emplace(name, make(std::move(file)));
  }
}

AssetEntry MakeAsset(DataFile file) {
  if (!file.json.is_object()) RejectData(file.path, Pointer(), "an object with the asset's \"type\"");
  auto type = file.json.find("type");
  if (type == file.json.end() || !type->is_string()) {
    RejectData(file.path, Pointer("/type"), "the asset's type name (a string)");
  }
  // Looks the type up by name, so the types must be registered before the folder is read. The
  // asset's other fields are not looked at here.
  std::shared_ptr<DataAsset> asset = TypeRegistry::Instance().MakeAsset(type->get<std::string>());
  if (!asset) {
    RejectData(file.path, Pointer("/type"),
               "a registered data asset type (there is no \"" + type->get<std::string>() + "\")");
  }
  // The same stem that IndexFolder uses as the key, so an asset's own name matches the name it is
  // found by.
  asset->SetAssetName(fs::path(file.path).stem().string());
  return AssetEntry{std::move(file), std::move(asset)};
}

// "at line 3, column 5: syntax error ..." from the parser's message.
std::string ParseProblem(const Json::parse_error& error) {
  // The library's text starts with an exception id before " at line "; the cut drops that part and
  // the space. A message without a position is kept whole.
  std::string what = error.what();
  const size_t at = what.find(" at line ");
  return at == std::string::npos ? what : what.substr(at + 1);
}

}  // namespace

DataFile ReadDataFile(const fs::path& dataDir, const fs::path& relativePath) {
  // generic_string writes forward slashes on every platform, so paths in messages look the same
  // everywhere.
  DataFile file{relativePath.generic_string(), {}};
  std::ifstream in(dataDir / relativePath, std::ios::binary);
  if (!in) RejectData(file.path, Pointer(), "a readable file");
  std::stringstream text;
  // An empty file leaves the text empty, which the parser refuses, so it is reported as invalid
  // JSON.
  text << in.rdbuf();
  try {
    file.json = Json::parse(text.str());
  } catch (const Json::parse_error& error) {
    RejectData(file.path, Pointer(), "valid JSON (" + ParseProblem(error) + ")");
  }
  return file;
}

DataIndex ReadDataFolder(const fs::path& dataDir) {
  if (!fs::is_directory(dataDir)) throw DataError(dataDir.string(), "", "a data folder");
  DataIndex index;
  ReadSceneList(dataDir, index);
  ReadLayerTable(dataDir, index);
  IndexFolder(dataDir, "assets", "data asset", index.assets, MakeAsset);
  IndexFolder(dataDir, "templates", "template", index.templates, [](DataFile file) {
    return TemplateEntry{std::move(file), nullptr};
  });
  IndexFolder(dataDir, "scenes", "scene", index.scenes, [](DataFile file) { return file; });
  // Must follow the indexing of the scenes folder. The check goes one way: a scene file missing
  // from the list is accepted, while a listed name without a file is rejected, the third one at
  // "/scenes/2".
  for (size_t i = 0; i < index.sceneOrder.size(); ++i) {
    if (!index.scenes.contains(index.sceneOrder[i])) {
      RejectData("scenes.json", Pointer("/scenes") / i, "a scene with a file scenes/" + index.sceneOrder[i] + ".json");
    }
  }
  return index;
}

}  // namespace engine
