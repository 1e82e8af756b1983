#pragma once

#include "engine/physics/RoundCollider.h"

namespace engine {

// A sphere; a circle in plan.
class SphereCollider final : public RoundCollider {
  ENGINE_COMPONENT(SphereCollider)
};

}  // namespace engine
