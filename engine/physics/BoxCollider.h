#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box; in plan a rectangle of size x by z, turned with the object's yaw.
class BoxCollider final : public Collider {
  ENGINE_COMPONENT(BoxCollider)

 public:
  glm::vec3 Size() const { return size_; }
  void SetSize(const glm::vec3& size);

  ColliderPlan Plan() const override;
  void Reflect(Reflector& r) override;

 private:
  glm::vec3 size_{1};
};

}  // namespace engine
