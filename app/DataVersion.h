#pragma once

#include <cstdint>
#include <filesystem>

namespace app {

// A fingerprint of the designer data: every file under `dataDir`, its path
// relative to it and its bytes, in path order. Two folders with the same
// files give the same value; any change to a file, a new file or a renamed
// one gives another. Throws std::filesystem::filesystem_error when the
// folder cannot be read.
uint64_t DataVersion(const std::filesystem::path& dataDir);

}  // namespace app
