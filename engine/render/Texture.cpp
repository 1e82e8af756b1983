/*
 * Owns one GL texture: the constructor allocates it and sets its filtering, Update rewrites a
 * block and Bind attaches it to a unit for drawing. A GL context must be current throughout, and
 * the constructor and Update leave the texture bound on whichever unit was active.
 */
#include "engine/render/Texture.h"

namespace engine {
namespace {

GLenum Layout(TexelFormat format) { return format == TexelFormat::Rgba8 ? GL_RGBA : GL_RED; }

}  // namespace

Texture::Texture(glm::ivec2 size, TexelFormat format, const uint8_t* texels, bool repeat) : format_(format) {
  glGenTextures(1, &id_);
  glBindTexture(GL_TEXTURE_2D, id_);
  // Rows are tightly packed: with GL's default alignment of 4, a 5 byte row would be read as 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const GLenum layout = Layout(format);
  glTexImage2D(GL_TEXTURE_2D, 0, format == TexelFormat::Rgba8 ? GL_RGBA8 : GL_R8, size.x, size.y, 0, layout,
               GL_UNSIGNED_BYTE, texels);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (repeat) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter needs mipmaps, so without this line the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
}

Texture::~Texture() { glDeleteTextures(1, &id_); }

void Texture::Update(glm::ivec2 origin, glm::ivec2 size, const uint8_t* texels) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, origin.x, origin.y, size.x, size.y, Layout(format_), GL_UNSIGNED_BYTE, texels);
}

void Texture::Bind(int unit) const {
  glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
  glBindTexture(GL_TEXTURE_2D, id_);
}

}  // namespace engine
