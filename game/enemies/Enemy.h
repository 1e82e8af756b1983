#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/enemies/AttackType.h"
#include "game/enemies/EnemyState.h"
#include "game/enemies/EnemyType.h"
#include "game/player/CharacterBase.h"
#include "game/player/MapTriggers.h"

namespace engine {
class Collider;
class Material;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace game {

class CollectableCrystal;
class DamagableParticles;
class EnemyGroup;

// One creature. Twice a second it picks the soldier or the base tower by a
// distance rule biased by the damage it has taken, then every frame turns
// toward its target and accelerates along its facing; held up by the crowd
// ahead, it rests, holding still, until there is room. On contact it bites
// every 0.33 s, or stands and spits while the target stays in range. Its
// health and bite grow with the wave and with each cycle of the wave tables.
class Enemy final : public CharacterBase, public SoldierTouchTarget {
  ENGINE_COMPONENT(Enemy)

 public:
  static constexpr float TARGET_CHOICE_INTERVAL = 0.5f;
  static constexpr float BITE_INTERVAL = 0.33f;
  static constexpr int32_t DIRECTIONAL_BLOOD_DAMAGE = 31;  // a killing blow this big sprays

  // The living creatures, for the soldier's aim, the sentries and the waves.
  static Roster<Enemy>& Entities();
  // A creature has died, with its money for the battle.
  static engine::Event<int32_t>& OnKilled();

  float CurrMaxShootingRange() const { return _currMaxShootingRange; }
  void SetCurrMaxShootingRange(float squaredRange) { _currMaxShootingRange = squaredRange; }
  int32_t DamageDone() const { return _damage; }
  game::EnemyType EnemyType() const { return _enemyType; }
  game::AttackType AttackType() const { return _attackType; }
  int32_t MoneyValue() const { return _moneyValue; }
  bool IsAlive() const { return !_hasDied; }
  EnemyState CurrEnemyState() const { return _enemyState; }
  engine::Transform* TargetFollow() const { return _targetFollow.Get(); }
  bool IsFollowing() const { return _isFollow; }
  bool IsMeleeAttacking() const { return _isMeleeAttacking; }
  bool IsRangeAttacking() const { return _isRangeAttacking; }
  bool IsFightingAlternativeTarget() const { return _isFightingAlternativeTarget; }
  float InjuryPoints() const { return _injuryPoints; }
  float MaxSpeedCurrent() const { return _maxSpeedCurrent; }
  glm::vec3 LookDirection() const { return _lookDirection; }

  void SetEnemyGroup(const std::shared_ptr<EnemyGroup>& group);
  void OnPlayerTouched(bool touching) override;
  void OnTowerTouched(bool touching, engine::Transform* tower);
  void EnableMeleeAttackMode(bool enable);
  void EnableRangedAttackMode(bool enable);
  engine::Routine DealDamage();
  engine::Routine ShootCoroutine(bool shoot);
  engine::Routine AggressivnessPointsCoroutine();
  // Squared distance in plan to `target` below `range` (itself squared).
  bool CheckIfTargetIsWithinRange(const engine::Transform& target, float range) const;
  void SetAggressiveTowardsPlayer();
  void SetAggressiveTowardsTower();
  void SetIdle();
  float GetDistanceToPlayer() const;
  float GetDistanceToTower() const;
  void ApplySlowEffect(bool apply) override;
  void AddForce(const glm::vec3& direction, float force) override;
  void DisableColliders();
  void UnParent();
  void ResetVisual();
  void SetParent(engine::Transform* parent);
  void OverrideHealth(int32_t health) { _currHealth = health; }

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void Reflect(engine::Reflector& r) override;

 protected:
  void Damage(int32_t amount, std::optional<glm::vec3> direction) override;
  void Die(int32_t lastDamageTaken, std::optional<glm::vec3> direction, bool isFireDamage) override;

 private:
  static constexpr const char* RESET_VISUAL = "ResetVisual";

  float SlowFactor() const;
  // No target, or a building target that has fallen.
  bool HasLostTarget() const;
  void SetMaterial(const engine::Asset<engine::Material>& material);
  void PlayDeathEffect(int32_t lastDamageTaken, std::optional<glm::vec3> direction, bool isFireDamage);
  void DropCrystal();
  void LeaveRegistries();
  void SetAnimBool(const char* name, bool value);
  // A creature that pushes into the crowd ahead gets nowhere: it rests, its
  // body a kinematic one the crowd does not push, until there is room ahead
  // (at a target choice, or after four seconds) or something pushes it.
  void NoteBlocked(float speed);
  bool IsBlockedAhead();
  void Rest(bool rest);
  void RotateTowardsPlayer(const engine::Transform& target);
  void MoveTowardsPlayer();

  // What a creature's frame reads, first and together, after the death flag
  // CharacterBase ends with: a resting one (most of a crowd) reads a flag
  // and goes, a moving one finds the rest beside it. Designer-set and runtime.
  bool _isResting = false;
  bool _isFollow = false;
  bool _isMeleeAttacking = false;
  bool _isRangeAttacking = false;
  float _rotateSpeed = 4;  // radians per second
  float _accelerationSpeed = 12;
  float _maxSpeedCurrent = 0;
  float _blockedSeconds = 0;
  glm::vec3 _lookDirection{0, 0, 1};
  engine::Ref<engine::Transform> _targetFollow;
  engine::Ref<engine::Rigidbody> _rb;

  // Designer-set.
  game::EnemyType _enemyType = game::EnemyType::Enemy_01_Scorpion;
  game::AttackType _attackType = game::AttackType::Melee;
  float _maxSpeed = 4;
  float _shootingIntervalDuration = 0.25f;
  int32_t _damageRanged = 5;
  engine::Ref<DamagableParticles> _damagableParticles;
  int32_t _damage = 10;
  int32_t _xp = 10;
  int32_t _moneyValue = 2;
  float _spotDistance = 8;
  float _destroyTimeAfterDeath = 2;
  engine::Ref<engine::Renderer> _skinnedMeshRenderer;
  engine::Asset<engine::Material> _defaultMaterial;
  engine::Asset<engine::Material> _hitMaterial;
  engine::Asset<engine::Material> _burnedMaterial;
  engine::Ref<engine::GameObject> _alertCall;
  engine::Ref<engine::GameObject> _enemyVisual;
  engine::Ref<engine::GameObject> _enemyTransperent;
  engine::Ref<engine::GameObject> _enemyUnlit;
  std::vector<engine::Template<CollectableCrystal>> _collectableCrystal;
  engine::Template<engine::GameObject> _bloodParticlePrefab;
  engine::Template<engine::GameObject> _bloodParticleDirectionalPrefab;
  engine::Template<engine::GameObject> _burnedParticlesPrefab;
  engine::Ref<engine::Collider> _colliderNonTrigger;
  float _particleScaleMultiplier = 1;

  // Runtime.
  float _currMaxShootingRange = 0;  // squared metres in plan
  EnemyState _enemyState = EnemyState::Idle;
  std::weak_ptr<EnemyGroup> _enemyGroup;
  engine::Ref<IDamageable> _damagableTarget;
  glm::vec3 _towerPosition{0};
  float _injuryPoints = 0;
  bool _isFightingAlternativeTarget = false;
  engine::Ref<engine::Transform> _playerTransform;
  engine::RoutineHandle _dealDamageCoroutine;
  engine::RoutineHandle _shootingCoroutine;
  int32_t _restChoices = 0;  // target choices since the rest began
  std::vector<engine::Collider*> _ahead;
  uint32_t _creatureMask = 0;  // the layer "Enemy", looked up once
};

}  // namespace game
