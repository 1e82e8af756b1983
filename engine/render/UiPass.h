#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/DrawStats.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace engine {

class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
struct FontAtlas;

struct UiVertex {
  glm::vec2 position{0};
  glm::vec2 uv{0};
  glm::vec4 color{1};
  float glyph = 0;
};

// The canvases over the scene, back to front: images (simple, sliced,
// filled), text, and buttons' pressed and disabled looks. World-space
// canvases (bars over characters) are projected through the main camera
// and drawn under the screen-space ones. Quads gather into one buffer and
// draw together until the font atlas or the clipping changes.
class UiPass {
 public:
  explicit UiPass(const std::filesystem::path& shaderDir);
  ~UiPass();
  UiPass(const UiPass&) = delete;
  UiPass& operator=(const UiPass&) = delete;

  void Draw(glm::ivec2 screen, DrawStats& stats);

 private:
  // Where a rectangle's local units land on the screen, and how it is tinted.
  struct Placement {
    std::array<glm::vec2, 4> corners;  // bottom-left, top-left, top-right, bottom-right
    glm::vec2 rectMin{0}, rectSize{1};
    glm::vec2 At(glm::vec2 local) const;
  };
  // What a branch of the tree passes down: a button's tint and press.
  struct Branch {
    glm::vec4 tint{1};
    glm::vec2 pressCentre{0};
    float pressScale = 1;
    glm::ivec4 clip{-1};  // x, y, width, height; negative: none
  };

  void DrawCanvas(const Canvas& canvas);
  void Visit(const GameObject& object, Branch branch, bool worldSpace);
  bool Place(const RectTransform& rect, const Branch& branch, bool worldSpace, Placement& placement) const;
  void AddImage(const Image& image, const Placement& placement, const glm::vec4& tint);
  void AddText(const Text& text, const Placement& placement, const glm::vec4& tint);
  void AddQuad(const Placement& placement, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin, glm::vec2 uvMax,
               const glm::vec4& color, float glyph);
  void UseClip(const glm::ivec4& clip);
  void UseGlyphs(const FontAtlas* atlas);
  void Flush();
  const Texture& GlyphTexture(const FontAtlas& atlas);

  ShaderProgram program_;
  SpriteAtlas sprites_;
  std::unordered_map<const FontAtlas*, std::unique_ptr<Texture>> glyphTextures_;
  GLuint vertexArray_ = 0, vertices_ = 0;

  // This frame's.
  glm::ivec2 screen_{1};
  DrawStats* stats_ = nullptr;
  std::vector<UiVertex> batch_;
  const FontAtlas* batchGlyphs_ = nullptr;
  glm::ivec4 batchClip_{-1};
};

}  // namespace engine
