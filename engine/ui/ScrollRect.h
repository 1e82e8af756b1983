#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;

// Elastic lets the content be pulled past its ends and springs it back;
// Clamped stops it at the ends; Unrestricted lets it go anywhere.
enum class ScrollMovement : int32_t { Elastic, Clamped, Unrestricted };
template <>
struct EnumNames<ScrollMovement> {
  static constexpr std::string_view names[] = {"Elastic", "Clamped", "Unrestricted"};
};

// A view that scrolls its content rectangle under its viewport by dragging
// or by the mouse wheel, keeps gliding after release (inertia) and springs
// back at the ends (elasticity). Runs in unscaled time, so a paused game
// still scrolls.
class ScrollRect final : public Component,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IScrollHandler,
                         public IHitTarget {
  ENGINE_COMPONENT(ScrollRect)

 public:
  // Canvas units one notch of the wheel moves the content.
  static constexpr float kWheelStep = 80;

  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_.Reset(content); }
  // The window onto the content: the viewport if set, else this object.
  RectTransform* Viewport() const;
  bool Vertical() const { return vertical_; }
  bool Horizontal() const { return horizontal_; }
  ScrollMovement MovementType() const { return movementType_; }
  void SetMovementType(ScrollMovement type) { movementType_ = type; }
  float Elasticity() const { return elasticity_; }
  bool Inertia() const { return inertia_; }
  // The share of speed kept after one second of gliding.
  float DecelerationRate() const { return decelerationRate_; }

  // 0 shows the bottom of the content, 1 its top.
  float VerticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float position);
  float HorizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float position);
  // Canvas units per second.
  glm::vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = glm::vec2(0); }
  bool Dragging() const { return dragging_; }

  bool IsHitBy(glm::vec2 screenPoint) const override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  // Away from the user shows what lies above (or to the left), stopping at the ends.
  void OnScroll(const PointerEventData& event, float notches) override;
  void LateUpdate() override;
  void OnDisable() override;
  void Reflect(Reflector& r) override;

 private:
  // Both rectangles in the content's parent's units.
  UiRect ViewBounds() const;
  UiRect ContentBounds() const;
  // How far the content must move to be back within its limits.
  glm::vec2 OverflowOffset() const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(int axis, float position);
  glm::vec2 PointerInContentParent(glm::vec2 screenPoint) const;
  void MoveContentTo(glm::vec2 anchoredPosition);
  bool Scrolls(int axis) const { return axis == 0 ? horizontal_ : vertical_; }

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  ScrollMovement movementType_ = ScrollMovement::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;

  glm::vec2 velocity_{0};
  glm::vec2 dragStartPointer_{0};
  glm::vec2 dragStartContent_{0};
  glm::vec2 previousContent_{0};
  bool dragging_ = false;
};

}  // namespace engine
