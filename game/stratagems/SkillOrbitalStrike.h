#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/stratagems/Skill.h"

namespace game {

class Explosion;

// Marks the creature nearest to the soldier with a targeting ray and, once
// the deployment time is over, drops a blast on the marked spot. With no
// creature in reach the call is dropped at once and costs nothing. Special
// upgrades widen the blast; damage upgrades do not change it.
class SkillOrbitalStrike final : public Skill {
  ENGINE_COMPONENT(SkillOrbitalStrike)

 public:
  static constexpr float FRESH_EXPLOSION_RADIUS = 0.6f;
  static constexpr float FIRST_SPECIAL_EXPLOSION_RADIUS = 1;
  static constexpr float SECOND_SPECIAL_EXPLOSION_RADIUS = 1.38f;
  static constexpr float MARK_HEIGHT = 0.2f;
  static constexpr float GLOW_LIFT = 0.1f;

  void StartDeployment() override;
  // Also takes the ray down: no blast will come to the marked spot.
  void OnDeploymentInterrupted() override;
  void OnSkillDeployed() override;
  void OnSkillUpgradedHandler(StratagemType upgradedType) override;

  // The blast size for the Special count; with none it stays as it is.
  void UpdateUpgradeVisuals();
  void OrbitalStrikeScanForEnemy();
  void SpawnExplosion();

  float ExplosionRadius() const { return _explosionRadius; }
  glm::vec3 CurrOrbitalStrikePosition() const { return _currOrbitalStrikePosition; }

  void OnLoaded() override;
  void Reflect(engine::Reflector& r) override;

 protected:
  void UpdateUsedUpgrades() override;

 private:
  void RemoveRay();

  float _orbitalStrikeScanDistance = 16;  // squared metres in plan
  engine::Template<engine::GameObject> _orbitalStikeRayPrefab;
  engine::Template<engine::GameObject> _orbitalStikeScannerGlowPrefab;
  float _scannerGlowLifetime = 1;
  engine::Template<Explosion> _explosionPrefab;

  engine::Ref<engine::GameObject> _currOrbitalStrikeRay;
  glm::vec3 _currOrbitalStrikePosition{0};
  float _explosionRadius = FRESH_EXPLOSION_RADIUS;
};

}  // namespace game
