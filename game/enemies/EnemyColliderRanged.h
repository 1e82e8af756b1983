#pragma once

#include "engine/core/Engine.h"

namespace game {

class Enemy;

// The sight of a ranged creature: a trigger volume under it. The soldier
// entering it starts the spitting at a fixed reach; anything else it can
// sense (set by the templates' layers) becomes the target, kept while it
// stays within its entry distance plus a margin.
class EnemyColliderRanged final : public engine::Component {
  ENGINE_COMPONENT(EnemyColliderRanged)

 public:
  static constexpr float PLAYER_SHOOTING_RANGE = 66;  // squared metres, about 8.1 m
  static constexpr float TARGET_RANGE_MARGIN = 33;    // squared metres

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<Enemy> _parentEnemy;
};

}  // namespace game
