#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/player/CharacterType.h"

namespace game {

// A bullet: a physics body that, at every fixed step, tests a small sphere
// around itself against enemies and obstacles, damages the first thing it
// touches, leaves an impact effect and disappears. It also ends after its
// range of travel along the world's z axis.
class KelvoProjectileScript final : public engine::Component {
  ENGINE_COMPONENT(KelvoProjectileScript)

 public:
  static constexpr const char* HIT_LAYERS[] = {"Enemy", "Obstacle", "ObstacleForBullets"};

  void SetDamageUpgradePercentage(float factor) { _damageUpgradePercentage = factor; }
  float DamageUpgradePercentage() const { return _damageUpgradePercentage; }
  void SetGunFrom(CharacterType side) { _gunFrom = side; }
  CharacterType GunFrom() const { return _gunFrom; }
  void SetBulletDistance(float distance) { _distance = distance; }
  // The base damage times the upgrade factor, halves rounded to even.
  int32_t HitDamage() const;
  // How near a bullet's centre a body must come to be hit.
  float HitRadius() const;

  void DestroyProjectile();
  void OnHit(const glm::vec3& pointOfCollision, const glm::vec3& hitNormal);

  void Start() override;
  void FixedUpdate() override;
  void Reflect(engine::Reflector& r) override;

 private:
  glm::vec3 TravelDirection() const;
  // Stops and hides the bullet but for its trails; false when it has none.
  bool StopLeavingTrails();

  int32_t _damage = 10;
  engine::Template<> impactParticle;
  engine::Template<> projectileParticle;
  engine::Template<> muzzleParticle;
  float colliderRadius = 1.0f;
  CharacterType _gunFrom = CharacterType::Player;
  float _distance = 30;
  glm::vec3 _initialPosition{0};
  uint32_t _hitLayerMask = 0;
  float _damageUpgradePercentage = 1.0f;
  engine::Ref<engine::GameObject> _projectileEffect;  // the flight effect made from projectileParticle
  std::vector<engine::Collider*> _hits;  // one step's, kept for its room
};

}  // namespace game
