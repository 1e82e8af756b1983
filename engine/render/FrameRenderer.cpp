/*
 * Runs one frame through its passes: the target is bound, the scene and then the UI are drawn into
 * it, and the result is resolved to the window. Draw does this only when armed, while DrawNow does
 * it at once; both do nothing before Attach.
 */
#include "engine/render/FrameRenderer.h"

#include <epoxy/gl.h>

#include "engine/core/World.h"
#include "engine/media/Camera.h"
#include "engine/media/Screen.h"
#include "engine/render/FrameTarget.h"
#include "engine/render/RenderError.h"
#include "engine/render/SceneContents.h"
#include "engine/render/ScenePass.h"
#include "engine/render/UiPass.h"

namespace engine {

FrameRenderer::FrameRenderer() = default;
FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::Attach(const std::filesystem::path& shaderDir, int32_t samples) {
  // Kept only once every part has built: when one throws, the parts made
  // before it are freed here, while the context is still current.
  auto target = std::make_unique<FrameTarget>(samples);
  auto scene = std::make_unique<ScenePass>(shaderDir);
  auto ui = std::make_unique<UiPass>(shaderDir);
  target_ = std::move(target);
  scene_ = std::move(scene);
  ui_ = std::move(ui);
}

void FrameRenderer::Detach() {
  ui_.reset();
  scene_.reset();
  target_.reset();
}

SceneLook& FrameRenderer::Look() {
  if (!scene_) throw RenderError("the renderer has no scene look before Attach");
  return scene_->Look();
}

std::vector<uint8_t> FrameRenderer::ReadLastFrame() const {
  // A zero size means that no frame has been begun yet.
  if (!target_ || target_->Size() == glm::ivec2(0)) return {};
  return target_->ReadPixels();
}

void FrameRenderer::Draw() {
  if (!armed_) return;
  // Disarmed first, so a draw that throws is not tried again next frame.
  armed_ = false;
  DrawNow();
}

void FrameRenderer::DrawNow() {
  // Attach sets all three parts together, so a scene means the target and the UI are there too.
  if (!scene_) return;
  stats_ = {};
  const glm::ivec2 size(Screen::Width(), Screen::Height());
  target_->Begin(size);
  const World& world = World::Current();
  const SceneContents contents = SceneContents::Gather(world);
  if (const Camera* camera = Camera::Main()) {
    scene_->Draw(contents, *camera, size, stats_);
  } else {
    // With no camera nothing else would clear the last frame's picture from under the UI.
    glClearColor(0.05f, 0.05f, 0.07f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  ui_->Draw(size, stats_);
  target_->Resolve(letterbox_.offset, window_ == glm::ivec2(0) ? size : window_);
}

}  // namespace engine
