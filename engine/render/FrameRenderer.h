#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Subsystem.h"
#include "engine/render/DrawStats.h"
#include "engine/render/Letterbox.h"
#include "engine/render/SceneLighting.h"

namespace engine {

class FrameTarget;
class ScenePass;
class UiPass;

// Draws the world in the frame's drawing phase: the main camera's view of
// the scene, then every canvas over it, into a multisampled buffer that is
// resolved into the window. It draws only the frames it is asked to, so the
// game can run several 1/60 s frames per displayed one.
class FrameRenderer final : public Subsystem {
 public:
  static constexpr int kOrder = 1000;
  static constexpr int32_t kSamples = 4;

  FrameRenderer();
  ~FrameRenderer() override;
  int Order() const override { return kOrder; }

  // Makes the GPU resources, with the GL context current. Throws
  // RenderError for a shader that does not build.
  void Attach(const std::filesystem::path& shaderDir, int32_t samples = kSamples);
  // Frees them, while the context is still current.
  void Detach();
  bool Attached() const { return scene_ != nullptr; }

  // The next drawing phase draws (once).
  void DrawNextFrame() { armed_ = true; }
  void Draw() override;
  // Draws the world as it is now, at the Screen's size.
  void DrawNow();

  // Where the frames go in a window of `window` pixels; until told, the
  // window is the frame's size.
  void PresentIn(const Letterbox& letterbox, glm::ivec2 window) {
    letterbox_ = letterbox;
    window_ = window;
  }

  const DrawStats& LastFrameStats() const { return stats_; }
  // The last drawn frame as RGBA8, top row first; empty before the first.
  std::vector<uint8_t> ReadLastFrame() const;
  SceneLook& Look();

 private:
  std::unique_ptr<FrameTarget> target_;
  std::unique_ptr<ScenePass> scene_;
  std::unique_ptr<UiPass> ui_;
  DrawStats stats_;
  Letterbox letterbox_;
  glm::ivec2 window_{0};  // 0: the frame's own size
  bool armed_ = false;
};

}  // namespace engine
