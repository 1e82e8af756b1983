#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

namespace game {

// A button that grows while it is pressed and passes the press on to the
// handlers above it (a scroll view, a panel). A button that takes no
// touches does neither.
class ScaleButton final : public engine::Component,
                          public engine::IPointerDownHandler,
                          public engine::IPointerUpHandler {
  ENGINE_COMPONENT(ScaleButton)

 public:
  float pressScale = 1.1f;
  glm::vec3 defaultScale{1};  // the scale before the press

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
  void Reflect(engine::Reflector& r) override;

 private:
  bool IsInteractable() const;
};

}  // namespace game
