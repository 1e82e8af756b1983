#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class Animator;
}

namespace game {

// The sight of a creature that both bites and spits: a trigger volume under
// it. While the soldier or a building is inside, the creature spits at what
// it faces (its animator's "Shoot") and keeps closing in; the bite at contact
// is the melee creature's own.
class EnemySpitSight final : public engine::Component {
  ENGINE_COMPONENT(EnemySpitSight)

 public:
  static constexpr const char* SHOOT = "Shoot";

  bool IsSpitting() const { return _inSight > 0; }

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  void Show();

  engine::Ref<engine::Animator> _animator;
  int32_t _inSight = 0;
};

}  // namespace game
