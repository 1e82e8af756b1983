#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where a game keeps the player's files when not told otherwise:
// $XDG_DATA_HOME/<game>, else ~/.local/share/<game>. Throws
// std::runtime_error when neither XDG_DATA_HOME nor HOME is usable.
std::filesystem::path DefaultPlayerDataFolder(std::string_view game);

// Makes what was just written to the player's files last: in the browser
// their folder lives in memory and this starts copying it to IndexedDB (the
// page's Module.savePlayerFiles); on the desktop the disk already has it.
void KeepPlayerFiles();

}  // namespace engine
