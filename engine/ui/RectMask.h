#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Clips everything below it to its rectangle: a scroll view's viewport.
// Touches outside the rectangle reach nothing below it.
class RectMask final : public Component {
  ENGINE_COMPONENT(RectMask)

 public:
  bool Clips(glm::vec2 screenPoint) const;
};

}  // namespace engine
