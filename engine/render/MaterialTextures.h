#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {

// A material's texture names a sprite asset (a PNG or a drawn shape); this
// keeps one repeating, mipmapped copy of each on the GPU. A name that is no
// sprite draws untextured.
class MaterialTextures {
 public:
  const Texture* Find(const std::string& spriteName);

 private:
  std::unordered_map<std::string, std::unique_ptr<Texture>> textures_;
};

}  // namespace engine
