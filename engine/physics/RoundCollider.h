#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A collider that is a circle in plan. Its radius grows with the larger of
// the object's x and z scale.
class RoundCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

  ColliderPlan Plan() const override;
  void Reflect(Reflector& r) override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
