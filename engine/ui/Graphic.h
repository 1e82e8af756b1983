#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

// Something the UI draws in its RectTransform: a colour with alpha, and
// whether touches land on it.
class Graphic : public Component, public IHitTarget {
 public:
  glm::vec4 Color() const { return color_; }
  void SetColor(glm::vec4 color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The colour to draw with: the alpha times every canvas group above.
  glm::vec4 DrawColor() const;
  RectTransform* Rect() const;
  bool IsHitBy(glm::vec2 screenPoint) const override;

 protected:
  void ReflectGraphic(Reflector& r);

 private:
  glm::vec4 color_{1};
  bool raycastTarget_ = true;
};

}  // namespace engine
