/*
 * Loads shader text unchanged and, for desktop GL, swaps the version directive that every source
 * must open with.
 */
#include "engine/render/ShaderSource.h"

#include <fstream>
#include <sstream>

#include "engine/render/RenderError.h"

namespace engine {

std::string AdaptShaderSource(std::string_view source, bool desktopGl) {
  constexpr std::string_view kEsVersion = "#version 300 es";
  const size_t start = source.find_first_not_of(" \t\r\n");
  // Only whitespace may come before the directive; a leading comment is rejected, as is an empty
  // file.
  if (start == std::string_view::npos || source.substr(start, kEsVersion.size()) != kEsVersion) {
    throw RenderError("shader source must start with \"#version 300 es\"");
  }
  if (!desktopGl) return std::string(source);
  std::string adapted(source);
  // Replacing just the directive keeps the line count, so line numbers in driver logs match the
  // file.
  adapted.replace(start, kEsVersion.size(), "#version 330 core");
  return adapted;
}

std::string ReadShaderFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RenderError("cannot read shader " + path.string() + " (is --data pointing at the data folder?)");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
