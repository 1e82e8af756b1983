#pragma once

#include <cstdint>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

enum class TexelFormat { Rgba8, Alpha8 };

// An image on the GPU, bottom row first. Repeating textures tile (ground,
// lines) and get mipmaps; the others clamp at their edges (atlases).
class Texture {
 public:
  Texture(glm::ivec2 size, TexelFormat format, const uint8_t* texels, bool repeat);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Replaces a block, `texels` tightly packed.
  void Update(glm::ivec2 origin, glm::ivec2 size, const uint8_t* texels);
  void Bind(int unit) const;

 private:
  GLuint id_ = 0;
  TexelFormat format_;
};

}  // namespace engine
