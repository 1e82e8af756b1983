#pragma once

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

enum class CanvasRenderMode : int32_t { ScreenSpace, WorldSpace };
template <>
struct EnumNames<CanvasRenderMode> {
  static constexpr std::string_view names[] = {"ScreenSpace", "WorldSpace"};
};

// The root of a UI tree. A screen-space canvas covers the screen: it is laid
// out at the reference resolution and scaled to match the screen's width, so
// a taller phone gets more canvas height and the HUD never gets narrower
// than designed. A world-space canvas is placed and sized by its own
// Transform and RectTransform (bars floating above characters).
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)

 public:
  static constexpr glm::vec2 kReferenceResolution{1080, 1920};

  CanvasRenderMode RenderMode() const { return renderMode_; }
  void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
  // Higher draws later and takes touches first.
  int32_t SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int32_t order) { sortingOrder_ = order; }
  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  RectTransform& Rect() const;
  // Not inside another canvas; a nested canvas is laid out by its parent's.
  bool IsRoot() const;

  // Fits a screen-space canvas to the current screen and lays the tree out.
  void Refresh();
  // Fits a screen-space canvas to the current screen, laying out only what
  // a new screen changes: every other change of a rectangle lays out its own
  // subtree when it is made.
  void FitScreen();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { FitScreen(); }
  void Reflect(Reflector& r) override;

 private:
  CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpace;
  int32_t sortingOrder_ = 0;
};

}  // namespace engine
