#pragma once

#include <filesystem>

#include "engine/data/DataIndex.h"

namespace engine {

// Reads and parses every file of a data folder into an index: the scene
// list, the layer table, one entry per template, asset and scene file (each
// name used once), and an empty data asset of each asset file's type. Makes
// no objects. Throws DataError for the first bad file.
DataIndex ReadDataFolder(const std::filesystem::path& dataDir);

// One JSON file, `relativePath` under `dataDir`.
DataFile ReadDataFile(const std::filesystem::path& dataDir, const std::filesystem::path& relativePath);

}  // namespace engine
