/*
 * Runs a firing loop as a routine whose handle also tells whether the gun is shooting.
 * StartShooting launches the loop, at once or after a delay, and StopShooting ends it. The loop
 * spawns a bullet, hands it the gun's side, damage factor and range, and pushes it. The upgrade
 * factors and the look direction are read inside the loop, so a change needs no restart.
 */
#include "game/player/Gun.h"

#include "engine/audio/CueBus.h"
#include "engine/core/Cadence.h"
#include "engine/physics/Rigidbody.h"
#include "game/common/Timing.h"
#include "game/player/KelvoProjectileScript.h"
#include "game/player/Player.h"

namespace game {

void Gun::StartShooting(float delay) {
  if (IsShooting()) return;
  if (delay > 0) {
    // The scheduler outlives the scene, so the gun may be gone by then.
    engine::Ref<Gun> self(this);
    Timing::Instance().CallAction(delay, [self] {
      // Firing may have begun during the delay. A second loop would overwrite the first one's
      // handle, and StopShooting could no longer end the first.
      if (Gun* gun = self.Get(); gun && !gun->IsShooting()) gun->_shootingCoroutine = gun->StartRoutine(gun->Fire());
    });
    return;
  }
  _shootingCoroutine = StartRoutine(Fire());
}

void Gun::StopShooting() { StopRoutine(_shootingCoroutine); }

const game::KelvoProjectileScript* Gun::KelvoProjectileScript() const { return _bulletPrefab.Get(); }

engine::Routine Gun::Fire() {
  engine::Cadence beat;
  for (;;) {
    FireOneBullet();
    // A higher factor shortens the wait: 0.3 s at a factor of 1.5 becomes 0.2 s.
    co_await beat.Next(_bulletInterval / _fireRateUpgradePercentage);
  }
}

void Gun::FireOneBullet() {
  const game::KelvoProjectileScript* prototype = _bulletPrefab.Get();
  if (!prototype) return;
  const engine::Transform& firePoint = _bulletFirePoint ? *_bulletFirePoint : GetTransform();
  auto& bullet = engine::Instantiate(*prototype, firePoint.Position(), firePoint.Rotation());
  engine::RaiseCue(GetGameObject(), "Shot");
  bullet.SetGunFrom(_gunFrom);
  bullet.SetDamageUpgradePercentage(_damageUpgradePercentage);
  bullet.SetBulletDistance(_distance);
  // Not normalised: the soldier's look direction is unit length while he shoots.
  if (auto* body = bullet.GetComponent<engine::Rigidbody>()) {
    body->AddForce(OwnerLookDirection() * _bulletForce, engine::ForceMode::Force);
  }
}

glm::vec3 Gun::OwnerLookDirection() const {
  // The soldier takes precedence over a mount; with neither, the bullet gets no push.
  if (const Player* player = _player.Get()) return player->LookDirection();
  if (const GunMount* turret = _turret.Get()) return turret->LookDirection();
  return glm::vec3(0);
}

void Gun::Reflect(engine::Reflector& r) {
  r.Field("_bulletInterval", _bulletInterval);
  r.Field("_bulletForce", _bulletForce);
  r.Field("_distance", _distance);
  r.Field("_bulletFirePoint", _bulletFirePoint);
  r.Field("_bulletPrefab", _bulletPrefab);
  r.Field("_player", _player);
  r.Field("_turret", _turret);
  r.Field("_gunFrom", _gunFrom);
}

}  // namespace game
