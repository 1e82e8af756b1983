#include "engine/render/Screenshot.h"

#include <stb_image_write.h>

#include "engine/render/RenderError.h"

namespace engine {

void WritePng(const std::filesystem::path& file, glm::ivec2 size, const std::vector<uint8_t>& pixels) {
  if (pixels.size() != static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4) {
    throw RenderError("screenshot " + file.string() + ": the pixels do not match the size");
  }
  if (file.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
  }
  if (!stbi_write_png(file.string().c_str(), size.x, size.y, 4, pixels.data(), size.x * 4)) {
    throw RenderError("cannot write the screenshot " + file.string() + " (is its folder writable?)");
  }
}

}  // namespace engine
