#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"
#include "engine/media/SpriteShape.h"

namespace engine {

// A picture for the UI: a PNG under data/sprites/ ("file") or a shape drawn
// by the engine ("shape" with a "size"). Loading reads only what layout
// needs, the size in pixels; the pixels themselves are made on first use.
class Sprite final : public DataAsset {
  ENGINE_ASSET(Sprite)

 public:
  static constexpr const char* kFolder = "sprites";

  const std::string& File() const { return file_; }
  SpriteShape Shape() const { return shape_.shape; }
  const SpriteShapeParams& ShapeParams() const { return shape_; }
  glm::vec2 Size() const { return shape_.size; }
  // Nine-slice borders in pixels: left, bottom, right, top.
  glm::vec4 Border() const { return border_; }

  // RGBA8, bottom row first, Size() pixels; decoded or drawn on first call.
  const std::vector<uint8_t>& Pixels() const;

  void Reflect(Reflector& r) override;
  void OnLoaded() override;
  // Checks the fields and reads the PNG's size, from `dataDir`/sprites/.
  void Load(const std::filesystem::path& dataDir);

 private:
  void CheckShape() const;
  void CheckBorder() const;

  std::string file_;
  SpriteShapeParams shape_;
  glm::vec4 border_{0};
  std::filesystem::path path_;
  mutable std::vector<uint8_t> pixels_;
};

}  // namespace engine
