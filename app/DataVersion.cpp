/*
 * Boils a data folder down to one 64-bit number: it lists the regular files, sorts their paths,
 * and feeds each path, size and content in turn through a single running hash.
 */
#include "app/DataVersion.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace app {
namespace {

constexpr uint64_t kFnvOffsetBasis = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// 64-bit FNV-1a.
void Mix(uint64_t& hash, const char* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    // Unsigned first: a negative char would widen with ones and change the upper bits too.
    hash ^= static_cast<unsigned char>(bytes[i]);
    hash *= kFnvPrime;
  }
}

}  // namespace

uint64_t DataVersion(const std::filesystem::path& dataDir) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir)) {
    if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), dataDir).generic_string());
  }
  // The directory iterator's order is unspecified, and the hash depends on order.
  std::sort(files.begin(), files.end());
  uint64_t hash = kFnvOffsetBasis;
  std::vector<char> bytes(1 << 16);
  for (const std::string& file : files) {
    // The name with its terminating zero and the size, so that where one
    // file ends and the next begins counts too.
    Mix(hash, file.c_str(), file.size() + 1);
    const uint64_t size = std::filesystem::file_size(dataDir / file);
    Mix(hash, reinterpret_cast<const char*>(&size), sizeof size);
    std::ifstream in(dataDir / file, std::ios::binary);
    // A short last block fails the read but still has a count: 70,000 bytes come as 65,536 and
    // then 4,464.
    while (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())) || in.gcount() > 0) {
      Mix(hash, bytes.data(), static_cast<size_t>(in.gcount()));
    }
  }
  return hash;
}

}  // namespace app
