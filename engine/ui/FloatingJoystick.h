#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// An on-screen stick that appears where a finger lands inside its area and
// follows the drag. Each axis reads in [-1, 1]: the knob's offset over the
// stick's radius, so a stick pushed half way reads 0.5. Inside the dead zone
// both axes read exactly 0, and they go back to 0 on release, when the stick
// hides again. The arrow keys and WASD drive the same axes on a desktop.
class FloatingJoystick final : public Component,
                               public IPointerDownHandler,
                               public IDragHandler,
                               public IPointerUpHandler,
                               public IHitTarget {
  ENGINE_COMPONENT(FloatingJoystick)

 public:
  float Horizontal() const { return Direction().x; }
  float Vertical() const { return Direction().y; }
  glm::vec2 Direction() const;
  // A fraction of the radius.
  float DeadZone() const { return deadZone_; }
  void SetDeadZone(float deadZone) { deadZone_ = deadZone; }
  // How far the knob travels, as a fraction of the background's half width.
  float HandleRange() const { return handleRange_; }
  bool IsHeld() const { return pointerId_ >= 0; }
  // The ring that appears under the finger, and the knob inside it.
  RectTransform* Background() const { return background_.Get(); }
  void SetBackground(RectTransform* background);
  RectTransform* Handle() const { return handle_.Get(); }
  void SetHandle(RectTransform* handle);

  bool IsHitBy(glm::vec2 screenPoint) const override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }
  void OnPointerUp(const PointerEventData& event) override;
  void Awake() override { Release(); }
  void OnDisable() override { Release(); }
  void Reflect(Reflector& r) override;

 private:
  glm::vec2 KeyDirection() const;
  float RadiusPixels() const;
  void Follow(glm::vec2 screenPoint);
  void Release();

  Ref<RectTransform> background_;
  Ref<RectTransform> handle_;
  float handleRange_ = 1;
  float deadZone_ = 0.1f;

  glm::vec2 stick_{0};
  glm::vec2 centre_{0};  // screen pixels
  int32_t pointerId_ = -1;
};

}  // namespace engine
