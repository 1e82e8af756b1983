#pragma once

#include "engine/physics/RoundCollider.h"

namespace engine {

// An upright capsule; a circle in plan, since heights are not collided. The
// height is kept for drawing and for designers.
class CapsuleCollider final : public RoundCollider {
  ENGINE_COMPONENT(CapsuleCollider)

 public:
  float Height() const { return height_; }
  void SetHeight(float height) { height_ = height; }

  void Reflect(Reflector& r) override;

 private:
  float height_ = 2.0f;
};

}  // namespace engine
