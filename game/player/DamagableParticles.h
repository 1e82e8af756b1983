#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace game {

// Makes the particles of a creature's ranged attack hurt what they hit.
class DamagableParticles final : public engine::Component {
  ENGINE_COMPONENT(DamagableParticles)

 public:
  void SetDamage(int32_t damage) { _damageOnCollision = damage; }
  int32_t Damage() const { return _damageOnCollision; }

  void OnParticleCollision(engine::GameObject& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  int32_t _damageOnCollision = 0;
};

}  // namespace game
