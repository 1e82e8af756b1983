#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

// A touch area that reports a click: a press and a release over it. It is
// hit by its rectangle, so it needs no image of its own.
class Button final : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IHitTarget {
  ENGINE_COMPONENT(Button)

 public:
  Event<> onClick;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable itself and under every canvas group above it.
  bool IsInteractable() const;
  // Held down by a pointer, for drawing the pressed look.
  bool Pressed() const { return pressed_; }

  bool IsHitBy(glm::vec2 screenPoint) const override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnPointerClick(const PointerEventData& event) override;
  void OnDisable() override { pressed_ = false; }
  void Reflect(Reflector& r) override;

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine
