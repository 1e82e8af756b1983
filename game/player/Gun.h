#pragma once

#include "engine/core/Engine.h"
#include "game/player/CharacterType.h"
#include "game/player/GunMount.h"

namespace game {

class KelvoProjectileScript;
class Player;

// Fires bullets at a fixed cadence for its owner, the soldier or a sentry.
// It does not aim: each bullet is pushed along the owner's look direction.
class Gun final : public engine::Component {
  ENGINE_COMPONENT(Gun)

 public:
  // Starts firing after `delay` scaled seconds (at once for 0); the first
  // bullet leaves as firing starts. Does nothing while already firing, and a
  // pending delayed start survives StopShooting.
  void StartShooting(float delay);
  void StopShooting();
  bool IsShooting() const { return IsRoutineRunning(_shootingCoroutine); }

  void SetFireRateUpgradePercentage(float factor) { _fireRateUpgradePercentage = factor; }
  float FireRateUpgradePercentage() const { return _fireRateUpgradePercentage; }
  // The damage factor of each bullet this gun fires; the template keeps its own.
  void SetDamageUpgradePercentage(float factor) { _damageUpgradePercentage = factor; }
  float DamageUpgradePercentage() const { return _damageUpgradePercentage; }
  void SetGunFrom(CharacterType side) { _gunFrom = side; }
  CharacterType GunFrom() const { return _gunFrom; }
  // The bullet template, shared with every gun that fires the same bullet.
  const game::KelvoProjectileScript* KelvoProjectileScript() const;

  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine Fire();
  void FireOneBullet();
  glm::vec3 OwnerLookDirection() const;

  float _bulletInterval = 0.3f;
  float _bulletForce = 5;
  float _distance = 30;
  engine::Ref<engine::Transform> _bulletFirePoint;
  engine::Template<game::KelvoProjectileScript> _bulletPrefab;
  engine::Ref<Player> _player;
  engine::Ref<GunMount> _turret;
  CharacterType _gunFrom = CharacterType::Player;
  engine::RoutineHandle _shootingCoroutine;
  float _fireRateUpgradePercentage = 1;
  float _damageUpgradePercentage = 1;
};

}  // namespace game
