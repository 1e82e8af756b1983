/*
 * Looks textures up by sprite name, uploading a sprite's pixels the first time its name is asked
 * for.
 */
#include "engine/render/MaterialTextures.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Sprite.h"

namespace engine {

const Texture* MaterialTextures::Find(const std::string& spriteName) {
  if (spriteName.empty()) return nullptr;
  auto found = textures_.find(spriteName);
  if (found != textures_.end()) return found->second.get();
  // The empty slot goes in before the checks, so a name that fails is remembered as nullptr and
  // the store isn't asked again.
  std::unique_ptr<Texture>& slot = textures_[spriteName];
  if (!World::Exists()) return nullptr;
  const std::shared_ptr<Sprite> sprite = ResourceStore::Current().Asset<Sprite>(spriteName);
  if (!sprite) return nullptr;
  const glm::ivec2 size(static_cast<int>(std::ceil(sprite->Size().x)), static_cast<int>(std::ceil(sprite->Size().y)));
  slot = std::make_unique<Texture>(size, TexelFormat::Rgba8, sprite->Pixels().data(), true);
  return slot.get();
}

}  // namespace engine
