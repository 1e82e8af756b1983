#pragma once

#include "engine/core/Engine.h"

namespace game {

class Enemy;

// A short pulse around a creature that has spotted the soldier: for 0.1 s
// every creature entering it turns on the soldier too.
class EnemyAlertCall final : public engine::Component {
  ENGINE_COMPONENT(EnemyAlertCall)

 public:
  static constexpr float PULSE_DURATION = 0.1f;

  void OnEnable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<Enemy> _enemy;
};

}  // namespace game
