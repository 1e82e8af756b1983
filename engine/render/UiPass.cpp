/*
 * Draws the UI by walking canvas trees and gathering triangles into batch_. Draw sets the GL state
 * and starts Visit at the active canvases; Visit places an object's rectangle on the screen, folds
 * button and mask effects into the Branch its children receive, and has AddImage and AddText
 * append vertices. UseClip and UseGlyphs must run before the vertices that need them, since they
 * flush what was gathered under the old clip or font atlas. Depth testing is off, so gathering
 * order is drawing order.
 */
#include "engine/render/UiPass.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/render/NineSlice.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace engine {
namespace {

// How a button looks held down, and while it cannot be pressed.
constexpr glm::vec4 kPressedTint{0.8f, 0.8f, 0.8f, 1.0f};
constexpr float kPressedScale = 0.95f;
constexpr glm::vec4 kDisabledTint{0.55f, 0.55f, 0.58f, 0.8f};

// A negative x in `clip` stands for no clip yet. Otherwise {0, 0, 100, 50} and {80, 20, 60, 60}
// give {80, 20, 20, 30}; rectangles that do not meet give a zero size, which draws nothing.
glm::ivec4 Intersect(const glm::ivec4& clip, const glm::ivec4& other) {
  if (clip.x < 0) return other;
  const glm::ivec2 low = glm::max(glm::ivec2(clip), glm::ivec2(other));
  const glm::ivec2 high = glm::min(glm::ivec2(clip) + glm::ivec2(clip.z, clip.w), glm::ivec2(other) + glm::ivec2(other.z, other.w));
  return {low, glm::max(high - low, glm::ivec2(0))};
}

}  // namespace

glm::vec2 UiPass::Placement::At(glm::vec2 local) const {
  // Blending the four corners also handles rotated and projected rectangles. The fraction is not
  // clamped: text wider than its box carries on past the edge.
  const glm::vec2 f = (local - rectMin) / glm::max(rectSize, glm::vec2(1e-6f));
  const glm::vec2 bottom = glm::mix(corners[0], corners[3], f.x);
  const glm::vec2 top = glm::mix(corners[1], corners[2], f.x);
  return glm::mix(bottom, top, f.y);
}

UiPass::UiPass(const std::filesystem::path& shaderDir) : program_(shaderDir, "ui", "ui") {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertices_);
  // Must be bound before the attribute calls, which record the bound buffer in the vertex array.
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  const auto attribute = [](GLuint slot, GLint count, size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, count, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 2, offsetof(UiVertex, position));
  attribute(1, 2, offsetof(UiVertex, uv));
  attribute(2, 4, offsetof(UiVertex, color));
  attribute(3, 1, offsetof(UiVertex, glyph));
  glBindVertexArray(0);
}

UiPass::~UiPass() {
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void UiPass::Draw(glm::ivec2 screen, DrawStats& stats) {
  const UiInput* input = World::Current().FindSubsystem<UiInput>();
  if (!input) return;
  screen_ = screen;
  stats_ = &stats;
  batch_.clear();
  batchGlyphs_ = nullptr;
  batchClip_ = glm::ivec4(-1);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha is blended apart so an opaque target stays opaque: a source alpha of 0.5 over 1 gives
  // 0.5 + 0.5 = 1, where GL_SRC_ALPHA would give 0.25 + 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  program_.Set("uScreen", glm::vec2(screen));
  program_.Set("uSprites", 0);
  program_.Set("uGlyphs", 1);
  const std::vector<Canvas*>& canvases = input->Canvases();
  // Bars over characters first, under the HUD.
  for (bool worldSpace : {true, false}) {
    for (const Canvas* canvas : canvases) {
      if (!canvas->IsActiveAndEnabled()) continue;
      if ((canvas->RenderMode() == CanvasRenderMode::WorldSpace) == worldSpace) Visit(canvas->GetGameObject(), {}, worldSpace);
    }
  }
  // Nothing later would send the last batch. It may turn the scissor on, which has to go off again
  // or it would clip later drawing.
  Flush();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
}

// Returns false for a world-space rectangle when there is no main camera or a corner is not in
// front of it; `placement` is then incomplete.
bool UiPass::Place(const RectTransform& rect, const Branch& branch, bool worldSpace, Placement& placement) const {
  const UiRect local = rect.Rect();
  placement.rectMin = local.min;
  placement.rectSize = local.size;
  const std::array<glm::vec3, 4> corners = rect.WorldCorners();
  const Camera* camera = worldSpace ? Camera::Main() : nullptr;
  if (worldSpace && !camera) return false;
  for (size_t i = 0; i < 4; ++i) {
    glm::vec2 point(corners[i]);
    if (camera) {
      const glm::vec3 projected = camera->WorldToScreenPoint(corners[i]);
      if (projected.z <= 0) return false;
      point = glm::vec2(projected);
    }
    // With a centre at 200 and a scale of 0.95, a corner at 100 moves to 105; a scale of 1 changes
    // nothing.
    placement.corners[i] = branch.pressCentre + (point - branch.pressCentre) * branch.pressScale;
  }
  return true;
}

// `branch` is a copy, so changes reach this object's children but not its siblings. An inactive
// object hides its whole subtree, while one that cannot be placed still has its children visited.
void UiPass::Visit(const GameObject& object, Branch branch, bool worldSpace) {
  if (!object.ActiveSelf()) return;
  Placement placement;
  const RectTransform* rect = object.GetComponent<RectTransform>();
  const bool placed = rect && Place(*rect, branch, worldSpace, placement);
  if (placed) {
    if (const Button* button = object.GetComponent<Button>(); button && button->Enabled()) {
      if (!button->IsInteractable()) {
        branch.tint *= kDisabledTint;
      } else if (button->Pressed()) {
        branch.tint *= kPressedTint;
        const glm::vec2 centre = (placement.corners[0] + placement.corners[2]) * 0.5f;
        // Pressed inside a pressed branch: shrink about the new centre too.
        branch.pressCentre = branch.pressScale < 1 ? branch.pressCentre : centre;
        branch.pressScale *= kPressedScale;
        // The corners were placed before the press was known.
        Place(*rect, branch, worldSpace, placement);
      }
    }
    // Comes before the components are drawn, so a mask clips its own image too. The clip is the
    // upright box around the corners, rounded outwards: 10.4 to 50.2 becomes x 10, width 41.
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->Enabled()) {
      glm::vec2 low = placement.corners[0], high = placement.corners[0];
      for (const glm::vec2& corner : placement.corners) {
        low = glm::min(low, corner);
        high = glm::max(high, corner);
      }
      // Held at 0 or above because a negative x would read as no clip.
      const glm::ivec2 lowPixel = glm::ivec2(glm::floor(glm::max(low, glm::vec2(0))));
      const glm::ivec2 highPixel = glm::ivec2(glm::ceil(high));
      branch.clip = Intersect(branch.clip, {lowPixel, glm::max(highPixel - lowPixel, glm::ivec2(0))});
    }
    for (const auto& component : object.Components()) {
      if (!component->Enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(component.get())) {
        UseClip(branch.clip);
        AddImage(*image, placement, branch.tint);
      } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
        UseClip(branch.clip);
        AddText(*text, placement, branch.tint);
      }
    }
  }
  for (const Transform* child : object.GetTransform().Children()) Visit(child->GetGameObject(), branch, worldSpace);
}

void UiPass::AddImage(const Image& image, const Placement& placement, const glm::vec4& tint) {
  const glm::vec4 color = image.DrawColor() * tint;
  if (color.a <= 0) return;
  const Sprite* sprite = image.Sprite().Get();
  const AtlasRegion region = sprite ? sprites_.Find(*sprite) : sprites_.White();
  const glm::vec2 low = placement.rectMin, size = placement.rectSize;
  if (image.Type() == ImageType::Filled) {
    const std::vector<glm::vec2> outline = image.VisibleOutline();
    // A fan from the first point: 5 points give 3 triangles, fewer than 3 give none. Texture
    // coordinates follow the position in the full rectangle, so a partial fill reveals the picture
    // rather than squeezing it.
    for (size_t k = 1; k + 1 < outline.size(); ++k) {
      for (const glm::vec2& local : {outline[0], outline[k], outline[k + 1]}) {
        batch_.push_back({placement.At(local), region.At((local - low) / glm::max(size, glm::vec2(1e-6f))), color, 0});
      }
    }
    return;
  }
  if (image.Type() == ImageType::Sliced && sprite && sprite->Border() != glm::vec4(0)) {
    const NineSliceGrid grid = SliceGrid(size, sprite->Size(), sprite->Border());
    for (size_t i = 0; i < 3; ++i) {
      for (size_t j = 0; j < 3; ++j) {
        // Columns or rows with no extent, such as a zero border, are skipped.
        if (grid.x[i + 1] <= grid.x[i] || grid.y[j + 1] <= grid.y[j]) continue;
        AddQuad(placement, low + glm::vec2(grid.x[i], grid.y[j]), low + glm::vec2(grid.x[i + 1], grid.y[j + 1]),
                region.At({grid.u[i], grid.v[j]}), region.At({grid.u[i + 1], grid.v[j + 1]}), color, 0);
      }
    }
    return;
  }
  AddQuad(placement, low, low + size, region.uvMin, region.uvMax, color, 0);
}

void UiPass::AddText(const Text& text, const Placement& placement, const glm::vec4& tint) {
  const Font* font = text.Font().Get();
  const glm::vec4 color = text.DrawColor() * tint;
  if (!font || text.GetText().empty() || color.a <= 0 || placement.rectSize.y <= 0) return;
  // Measured on the placed left edge: 60 screen pixels over 40 units give 1.5. Text is laid out in
  // pixels so that its glyphs suit the size shown, then divided back into local units so that At
  // can rotate and project it.
  const float pixelsPerUnit = glm::distance(placement.corners[0], placement.corners[1]) / placement.rectSize.y;
  if (pixelsPerUnit <= 0) return;
  const std::vector<GlyphQuad> quads =
      LayOutText(*font, text.Runs(), text.Alignment(), placement.rectSize * pixelsPerUnit, pixelsPerUnit);
  for (const GlyphQuad& quad : quads) {
    UseGlyphs(quad.atlas);
    AddQuad(placement, placement.rectMin + quad.min / pixelsPerUnit, placement.rectMin + quad.max / pixelsPerUnit,
            quad.uvMin, quad.uvMax, color, 1);
  }
}

void UiPass::AddQuad(const Placement& placement, glm::vec2 localMin, glm::vec2 localMax, glm::vec2 uvMin, glm::vec2 uvMax,
                     const glm::vec4& color, float glyph) {
  const UiVertex a{placement.At(localMin), uvMin, color, glyph};
  const UiVertex b{placement.At({localMin.x, localMax.y}), {uvMin.x, uvMax.y}, color, glyph};
  const UiVertex c{placement.At(localMax), uvMax, color, glyph};
  const UiVertex d{placement.At({localMax.x, localMin.y}), {uvMax.x, uvMin.y}, color, glyph};
  batch_.insert(batch_.end(), {a, b, c, a, c, d});
}

void UiPass::UseClip(const glm::ivec4& clip) {
  if (clip == batchClip_) return;
  Flush();
  batchClip_ = clip;
}

void UiPass::UseGlyphs(const FontAtlas* atlas) {
  if (atlas == batchGlyphs_) return;
  // Images gathered so far do not depend on the glyph texture, so the first font atlas can join
  // their batch.
  if (batchGlyphs_) Flush();
  batchGlyphs_ = atlas;
}

const Texture& UiPass::GlyphTexture(const FontAtlas& atlas) {
  // Uploaded once for each atlas, on first use, and kept by address.
  std::unique_ptr<Texture>& slot = glyphTextures_[&atlas];
  if (!slot) slot = std::make_unique<Texture>(glm::ivec2(atlas.width, atlas.height), TexelFormat::Alpha8, atlas.alpha.data(), false);
  return *slot;
}

void UiPass::Flush() {
  if (batch_.empty()) return;
  if (batchClip_.x < 0) {
    glDisable(GL_SCISSOR_TEST);
  } else {
    glEnable(GL_SCISSOR_TEST);
    glScissor(batchClip_.x, batchClip_.y, batchClip_.z, batchClip_.w);
  }
  // Made first: making a texture binds it to the active unit.
  if (batchGlyphs_) GlyphTexture(*batchGlyphs_).Bind(1);
  // Sprites added while gathering are already uploaded and earlier regions do not move, so one
  // bind serves the whole batch.
  sprites_.GetTexture().Bind(0);
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(UiVertex)), batch_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  glBindVertexArray(0);
  stats_->Count(batch_.size() / 3);
  batch_.clear();
}

}  // namespace engine
