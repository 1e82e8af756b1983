#pragma once

#include <cstdint>
#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/stratagems/Skill.h"

namespace engine {
class Animator;
}

namespace game {

class Enemy;
class Player;
class TurretRange;

// What the sentries and the flamethrower share. A turret lands in front of
// the soldier and stands idle while he calls it in; once placed it turns
// every frame towards the nearest live creature its range volume holds. A
// turret can also stand ready-made in a scene: it then works from its own
// default level and takes no part in deployment, limits or upgrades.
class TurretSkill : public Skill {
 public:
  static constexpr float LANDING_DISTANCE = 2;    // metres along the soldier's look direction
  static constexpr float LANDING_LIFT = 0.09f;    // metres, so the feet sit on the ground
  static constexpr float TOWER_CLEARANCE = 4.2f;  // metres from the tower's centre
  static constexpr float AIM_DROP = 0.9f;         // aims at the ground below the target, this far under itself
  static constexpr float TELEPORT_SECONDS = 1;

  glm::vec3 LookDirection() const { return _lookDirection; }
  bool IsActive() const { return _isActive; }
  Enemy* EnemyToShootAt() const { return _enemyToShootAt.Get(); }
  engine::Transform* ObjectToRotate() const { return _objectToRotate.Get(); }
  TurretRange* RangeCollider() const { return _rangeCollider.Get(); }

  void StartDeployment() override;
  void OnSkillDeployed() override;
  void OnSkillUpgradedHandler(StratagemType upgradedType) override;

  // The landing: the "Spawn" animation and the smoke, idle until placed,
  // facing as the soldier does.
  void SpawnTurret();
  // Shows the look, guns or flames of the level in force.
  virtual void UpdateUpgradeVisuals() = 0;
  // The nearest live creature the range volume holds, or nullptr.
  Enemy* GetNearestEnemy();

  void Start() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 protected:
  // A sentry never lands on the tower: it lands behind the soldier instead.
  enum class Landing { ClearOfTheTower, AlwaysAhead };
  explicit TurretSkill(Landing landing) : _landing(landing) {}

  void UpdateUsedUpgrades() override;
  // The kind's entity queue: the at-limit rule as a deployment starts, and
  // joining it once placed.
  virtual void DestroyEntityIfAtLimit() = 0;
  virtual void JoinEntities() = 0;
  // Each frame of an active turret, after it has aimed: the target or nullptr.
  virtual void OnTargetChosen(const Enemy* target) = 0;
  // The at-limit rule's removal: `leaving` goes after a second, inside a
  // copy of this turret's teleport effect.
  void TeleportAway(TurretSkill& leaving) const;

  void SetAnimatorInteger(const char* name, int32_t value);
  static void SetShown(const engine::Ref<engine::GameObject>& part, bool shown);

  engine::Ref<engine::Transform> _objectToRotate;
  engine::Ref<TurretRange> _rangeCollider;

 private:
  glm::vec3 LandingPoint(const Player& soldier) const;
  void AimAt(const Enemy& target);
  void TakeReadyLevel();

  Landing _landing;
  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::GameObject> _spawnSmoke;
  bool _isTurretReady = false;
  int32_t _turretReadyDefaultLevel = 0;
  bool _freezeRotationUpDown = false;
  engine::Template<engine::GameObject> _teleportFX;

  bool _isActive = false;
  glm::vec3 _lookDirection{0};
  float _defaultRotationX = 0;
  engine::Ref<Enemy> _enemyToShootAt;
};

}  // namespace game
