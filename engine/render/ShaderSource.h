#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Shaders are written once, in GLSL ES 3.00. A desktop OpenGL 3.3 core
// context reads the same text once its version line says so; precision
// statements are legal there and ignored.
std::string AdaptShaderSource(std::string_view source, bool desktopGl);

// The whole file, or RenderError naming it.
std::string ReadShaderFile(const std::filesystem::path& path);

}  // namespace engine
