// Any bytes as a scene file, with every shipped type known: loading and
// building either succeed or throw one DataError; nothing else escapes.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/core/Engine.h"
#include "engine/data/DataError.h"
#include "engine/data/DataTypes.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameModule.h"

namespace {

std::filesystem::path folder;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::RegisterDataTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterMediaTypes();
  engine::RegisterUiTypes();
  game::RegisterGameTypes();
  folder = std::filesystem::temp_directory_path() / ("outpost-fuzz-data-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "scenes");
  std::filesystem::copy_file(OUTPOST_DATA_DIR "/physics.json", folder / "physics.json",
                             std::filesystem::copy_options::overwrite_existing);
  std::ofstream(folder / "scenes.json") << R"({"scenes": ["Fuzz"]})";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(folder / "scenes" / "Fuzz.json", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  engine::World world;
  try {
    engine::ResourceStore& store = engine::ResourceStore::Current();
    store.Load(folder);
    store.BuildScene("Fuzz");
  } catch (const engine::DataError&) {
    // The expected answer to bad data.
  }
  return 0;
}
