#include "engine/services/PlayerDataFolder.h"

#include <cstdlib>
#include <stdexcept>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

std::filesystem::path DefaultPlayerDataFolder(std::string_view game) {
  // Relative values are to be ignored, so the folder never depends on where the game was started.
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && std::filesystem::path(dataHome).is_absolute()) return std::filesystem::path(dataHome) / game;
  const char* home = std::getenv("HOME");
  if (home && std::filesystem::path(home).is_absolute()) {
    return std::filesystem::path(home) / ".local" / "share" / game;
  }
  throw std::runtime_error("no folder for the player's files: neither XDG_DATA_HOME nor HOME is an absolute path");
}

void KeepPlayerFiles() {
#ifdef __EMSCRIPTEN__
  EM_ASM({
    if (Module.savePlayerFiles) Module.savePlayerFiles();
  });
#endif
}

}  // namespace engine
