// Any bytes as the settings file: loading never crashes, and a damaged file
// is repaired into one that the next start reads without a complaint.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/services/SettingsFile.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  folder = std::filesystem::temp_directory_path() / ("outpost-fuzz-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  const std::filesystem::path file = folder / "settings.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::ostringstream said;
  std::streambuf* stderrBuffer = std::cerr.rdbuf(said.rdbuf());
  { engine::SettingsFile first(file); }
  said.str("");
  { engine::SettingsFile second(file); }
  std::cerr.rdbuf(stderrBuffer);
  if (!said.str().empty()) {
    std::cerr << "the repaired file is not clean: " << said.str();
    std::abort();
  }
  return 0;
}
