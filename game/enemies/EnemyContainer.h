#pragma once

#include "engine/core/Engine.h"

namespace game {

// Carries a cluster of placed creatures along a moving marker.
class EnemyContainer final : public engine::Component {
  ENGINE_COMPONENT(EnemyContainer)

 public:
  engine::Ref<engine::Transform> swerveMove;
  float speed = 5;  // metres per second

  void Update() override;
  void Reflect(engine::Reflector& r) override;
};

}  // namespace game
