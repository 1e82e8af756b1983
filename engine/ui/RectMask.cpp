/*
 * Tells whether a screen point falls outside the object's rectangle; without a RectTransform it
 * clips nothing.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask::Clips(glm::vec2 screenPoint) const {
  const auto* rect = GetComponent<RectTransform>();
  return rect && !rect->ContainsWorldPoint(screenPoint);
}

}  // namespace engine
