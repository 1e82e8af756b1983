/*
 * Packs sprite pixels into one square texture and returns where each landed. Find answers from
 * regions_ when it can; otherwise Add reserves a spot with the packer, uploads a padded copy and
 * returns a region for Find to remember. Nothing is moved or removed once placed, so regions stay
 * valid while free space only shrinks.
 */
#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderError.h"

namespace engine {
namespace {

// Each sprite is copied with its edge texels repeated this far around it, so
// filtering never reaches a neighbour.
constexpr int kPadding = 2;

}  // namespace

SpriteAtlas::SpriteAtlas()
    : texture_({kSize, kSize}, TexelFormat::Rgba8, nullptr, false), packer_({kSize, kSize}) {
  white_ = Add({2, 2}, std::vector<uint8_t>(2 * 2 * 4, 255), "white");
  // Both corners collapse to the block's middle, so whatever fraction At is given, it lands
  // between four white texels.
  const glm::vec2 centre = (white_.uvMin + white_.uvMax) * 0.5f;
  white_ = {centre, centre};
}

AtlasRegion SpriteAtlas::Find(const Sprite& sprite) {
  if (auto found = regions_.find(&sprite); found != regions_.end()) return found->second;
  const glm::ivec2 size(static_cast<int>(std::ceil(sprite.Size().x)), static_cast<int>(std::ceil(sprite.Size().y)));
  const AtlasRegion region = Add(size, sprite.Pixels(), sprite.AssetName());
  regions_.emplace(&sprite, region);
  return region;
}

AtlasRegion SpriteAtlas::Add(glm::ivec2 size, const std::vector<uint8_t>& pixels, const std::string& name) {
  if (size.x <= 0 || size.y <= 0 || pixels.size() < static_cast<size_t>(size.x * size.y * 4)) {
    throw RenderError("sprite '" + name + "' has no pixels to draw");
  }
  const glm::ivec2 padded = size + 2 * kPadding;
  const std::optional<glm::ivec2> corner = packer_.Place(padded);
  if (!corner) {
    throw RenderError("sprite '" + name + "' does not fit in the " + std::to_string(kSize) +
                      " pixel UI atlas; use smaller sprites");
  }
  std::vector<uint8_t> block(static_cast<size_t>(padded.x * padded.y * 4));
  for (int y = 0; y < padded.y; ++y) {
    for (int x = 0; x < padded.x; ++x) {
      // Clamping repeats the edge: for a sprite 3 texels wide, x runs 0 to 6 and reads columns 0,
      // 0, 0, 1, 2, 2, 2.
      const int sx = std::clamp(x - kPadding, 0, size.x - 1), sy = std::clamp(y - kPadding, 0, size.y - 1);
      std::copy_n(&pixels[static_cast<size_t>((sy * size.x + sx) * 4)], 4, &block[static_cast<size_t>((y * padded.x + x) * 4)]);
    }
  }
  texture_.Update(*corner, padded, block.data());
  // The region leaves the padding out: a 32 texel sprite placed at 0 spans 2/2048 to 34/2048.
  const glm::vec2 low = glm::vec2(*corner + kPadding) / static_cast<float>(kSize);
  return {low, low + glm::vec2(size) / static_cast<float>(kSize)};
}

}  // namespace engine
