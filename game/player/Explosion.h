#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
class Collider;
}

namespace game {

class CharacterBase;

// The blast of an orbital strike or a mine: a flash, a damage volume that
// hurts and shoves every creature it touches in its first moments, and a
// crater left behind on the ground. The volume is a trigger child; its
// contacts reach the explosion through the kinematic body on its own object.
class Explosion final : public engine::Component {
  ENGINE_COMPONENT(Explosion)

 public:
  static constexpr float DAMAGE_WINDOW = 0.2f;
  static constexpr float PUSH_FORCE = 500;
  // Blasts are set just above the ground.
  static constexpr float GROUND_HEIGHT = 0.001f;
  static constexpr float EFFECT_EXTRA_SCALE = 0.4f;
  // Each later crater lies this much higher, so overlapping ones never fight.
  static constexpr float CRATER_LIFT = 0.0001f;
  static constexpr float LIFETIME_AFTER_SETUP = 2;
  static constexpr float LIFETIME_AFTER_DETONATE = 3;

  // Sizes the blast by `radiusMultiplier` and sets it off at once.
  void Setup(float radiusMultiplier, float damage);
  void Detonate();
  void DisableCollider();

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnLoaded() override;
  void MakeRoom() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void ShowParts(bool show);

  // Explosions set up in this world, each crater a little above the last.
  static int32_t& CraterIndex();

  engine::Ref<engine::GameObject> _explosionEffect;
  engine::Ref<engine::GameObject> _crater;
  engine::Ref<engine::GameObject> _damageCollider;
  bool _shakeCamera = false;

  float _damage = 0;
  std::vector<engine::Ref<CharacterBase>> _struck;  // each character is hit once
};

}  // namespace game
