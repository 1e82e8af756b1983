/*
 * Picks a target at the start of deployment and blasts the marked spot at its end. StartDeployment
 * scans for the nearest creature and either marks its place and sets the soldier deploying, or has
 * the manager interrupt the call. OnSkillDeployed later reads the stored position, so the scan
 * must have succeeded first. Both endings take the ray down and destroy this copy.
 */
#include "game/stratagems/SkillOrbitalStrike.h"

#include <stdexcept>

#include "engine/audio/CueBus.h"
#include "game/player/BattleLink.h"
#include "game/player/Explosion.h"
#include "game/player/Player.h"
#include "game/stratagems/StratagemManager.h"

namespace game {

void SkillOrbitalStrike::StartDeployment() {
  UpdateUpgradeVisuals();
  OrbitalStrikeScanForEnemy();
}

void SkillOrbitalStrike::OrbitalStrikeScanForEnemy() {
  Player* soldier = BattleLink::CurrentSoldier();
  const CharacterBase* target = soldier ? soldier->GetNearestEnemy() : nullptr;
  // The glow shows the scan itself, so it appears even when no creature is in reach.
  if (soldier && _orbitalStikeScannerGlowPrefab) {
    const glm::vec3 feet = soldier->GetTransform().Position() + glm::vec3(0, GLOW_LIFT, 0);
    engine::GameObject& glow =
        engine::Instantiate(*_orbitalStikeScannerGlowPrefab, feet, engine::Transform::FromEuler({-90, 0, 0}));
    engine::Destroy(glow, _scannerGlowLifetime);
  }
  // The limit is in squared metres: 16 reaches 4 metres. A target implies a soldier, so the
  // pointer needs no second test.
  if (target && soldier->NearestEnemyDistance() <= _orbitalStrikeScanDistance) {
    const glm::vec3 at = target->GetTransform().Position();
    // The position is stored once, so the blast lands here even if the creature walks on.
    _currOrbitalStrikePosition = glm::vec3(at.x, MARK_HEIGHT, at.z);
    if (_orbitalStikeRayPrefab) {
      _currOrbitalStrikeRay.Reset(
          &engine::Instantiate(*_orbitalStikeRayPrefab, _currOrbitalStrikePosition, glm::quat(1, 0, 0, 0)));
    }
    soldier->StartDeployingStratagem();
    return;
  }
  // Reached with no soldier, no creature or one too far away.
  if (StratagemManager* manager = StratagemManager::Instance()) manager->DeploymentInterrupted();
}

void SkillOrbitalStrike::OnDeploymentInterrupted() {
  // The ray is a separate object, so it is removed explicitly before this copy's own object is
  // destroyed.
  RemoveRay();
  Skill::OnDeploymentInterrupted();
}

// A spent strike has nothing left to do: its copy goes (back to the pool).
void SkillOrbitalStrike::OnSkillDeployed() {
  Skill::OnSkillDeployed();
  SpawnExplosion();
  engine::Destroy(GetGameObject());
}

void SkillOrbitalStrike::SpawnExplosion() {
  // Comes before the prefab test so the ray goes even when there is no explosion to spawn.
  RemoveRay();
  const Explosion* prototype = _explosionPrefab.Get();
  if (!prototype) return;
  engine::RaiseCue(GetGameObject(), "Blast");
  const glm::vec3 ground(_currOrbitalStrikePosition.x, Explosion::GROUND_HEIGHT, _currOrbitalStrikePosition.z);
  engine::Instantiate(*prototype, ground, glm::quat(1, 0, 0, 0)).Setup(_explosionRadius, CurrDamage);
}

void SkillOrbitalStrike::RemoveRay() {
  if (engine::GameObject* ray = _currOrbitalStrikeRay.Get()) engine::Destroy(ray);
  _currOrbitalStrikeRay.Reset();
}

void SkillOrbitalStrike::OnSkillUpgradedHandler(StratagemType upgradedType) {
  Skill::OnSkillUpgradedHandler(upgradedType);
  UpdateUpgradeVisuals();
}

void SkillOrbitalStrike::UpdateUpgradeVisuals() {
  // Special 1 gives radius 1, and 2 or more gives 1.38; at 0 a fresh copy keeps 0.6.
  if (CurrSpecial == 1) {
    _explosionRadius = FIRST_SPECIAL_EXPLOSION_RADIUS;
  } else if (CurrSpecial >= 2) {
    _explosionRadius = SECOND_SPECIAL_EXPLOSION_RADIUS;
  }
}

void SkillOrbitalStrike::UpdateUsedUpgrades() {
  // Damage is not refreshed here, so CurrDamage stays at the base value set by Init.
  UpdateCooldownTime();
  UpdateSpecial();
}

void SkillOrbitalStrike::OnLoaded() {
  // Zero passes; a negative squared distance could never be met by any creature.
  if (_orbitalStrikeScanDistance < 0) {
    throw std::invalid_argument("_orbitalStrikeScanDistance: expected squared metres, 0 or more");
  }
  if (_scannerGlowLifetime < 0) throw std::invalid_argument("_scannerGlowLifetime: expected seconds, 0 or more");
}

void SkillOrbitalStrike::Reflect(engine::Reflector& r) {
  Skill::Reflect(r);
  r.Field("_orbitalStrikeScanDistance", _orbitalStrikeScanDistance);
  r.Field("_orbitalStikeRayPrefab", _orbitalStikeRayPrefab);
  r.Field("_orbitalStikeScannerGlowPrefab", _orbitalStikeScannerGlowPrefab);
  r.Field("_scannerGlowLifetime", _scannerGlowLifetime);
  r.Field("_explosionPrefab", _explosionPrefab);
}

}  // namespace game
