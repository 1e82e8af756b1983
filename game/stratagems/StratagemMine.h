#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {
class Collider;
class Material;
class Renderer;
}  // namespace engine

namespace game {

class Explosion;

// One mine: thrown out in a short arc, it arms on landing, and a creature
// that touches it sets it off a moment later. A re-arming mine turns dark
// after its blast and lies live again a while later; any other is used up.
class StratagemMine final : public engine::Component {
  ENGINE_COMPONENT(StratagemMine)

 public:
  static constexpr float THROW_DISTANCE = 2;
  static constexpr float THROW_DURATION = 0.4f;
  static constexpr float THROW_LIFT = 1.8f;
  static constexpr float FUSE_DELAY = 0.4f;
  static constexpr float REARM_DELAY = 8;
  static constexpr float FRESH_EXPLOSION_RADIUS = 0.6f;
  static constexpr int32_t REARMING_SPECIAL = 1;

  // The minefield's blast size; a Special count of exactly 1 makes the mine
  // re-arm from then on.
  void UpgradeMine(float radius, int32_t special);
  void ThrowMine(const glm::vec3& direction);
  void EnableMine();

  bool IsArmed() const;
  bool IsRearming() const { return _isRearming; }
  float ExplosionRadius() const { return _explosionRadius; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine ThrowMineCoroutine(glm::vec3 direction);
  void Arm(bool armed);
  void GoOff();
  void ShowSpent(bool spent);

  bool _isAlreadyPlanted = false;
  engine::Template<Explosion> _explosion;
  engine::Ref<engine::Collider> _collider;
  engine::Ref<engine::GameObject> _effect;
  engine::Ref<engine::GameObject> _blinkingLight;
  engine::Ref<engine::GameObject> _groundLight;
  engine::Ref<engine::Renderer> _renderer;
  engine::Asset<engine::Material> _materialRed;
  engine::Asset<engine::Material> _materialDark;

  float _explosionRadius = FRESH_EXPLOSION_RADIUS;
  bool _isRearming = false;
};

}  // namespace game
