#pragma once

#include <memory>
#include <unordered_map>

#include "engine/media/Sprite.h"
#include "engine/render/ShelfPacker.h"
#include "engine/render/Texture.h"

namespace engine {

// Where a sprite sits in the atlas, in texture coordinates.
struct AtlasRegion {
  glm::vec2 uvMin{0};
  glm::vec2 uvMax{0};

  glm::vec2 At(glm::vec2 fraction) const { return uvMin + (uvMax - uvMin) * fraction; }
};

// Every UI sprite in one texture, added on first use, so a whole canvas
// draws with few calls. A plain white texel stands in for images without a
// sprite.
class SpriteAtlas {
 public:
  static constexpr int kSize = 2048;

  SpriteAtlas();

  // Throws RenderError when the atlas is full.
  AtlasRegion Find(const Sprite& sprite);
  AtlasRegion White() const { return white_; }
  const Texture& GetTexture() const { return texture_; }

 private:
  AtlasRegion Add(glm::ivec2 size, const std::vector<uint8_t>& pixels, const std::string& name);

  Texture texture_;
  ShelfPacker packer_;
  AtlasRegion white_;
  std::unordered_map<const Sprite*, AtlasRegion> regions_;
};

}  // namespace engine
