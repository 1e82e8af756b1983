/*
 * Holds what drawn UI elements share: the tint and the touch test. Neither a zero alpha nor a
 * canvas group is looked at in the hit test.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec4 Graphic::DrawColor() const {
  glm::vec4 color = color_;
  // Changes a copy, so the stored colour keeps its own alpha.
  color.a *= CanvasGroup::AlphaAt(GetGameObject());
  return color;
}

RectTransform* Graphic::Rect() const { return GetComponent<RectTransform>(); }

bool Graphic::IsHitBy(glm::vec2 screenPoint) const {
  const RectTransform* rect = Rect();
  return raycastTarget_ && rect && rect->ContainsWorldPoint(screenPoint);
}

void Graphic::ReflectGraphic(Reflector& r) {
  r.Field("color", color_);
  r.Field("raycastTarget", raycastTarget_);
}

}  // namespace engine
