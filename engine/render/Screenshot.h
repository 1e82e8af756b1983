#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Writes RGBA8 pixels, top row first, as a PNG; RenderError names the file
// when it cannot be written.
void WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<uint8_t>& pixels);

}  // namespace engine
