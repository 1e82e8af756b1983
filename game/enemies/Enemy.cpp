/*
 * Runs a creature from its first frame to its corpse. Start caches the soldier and the tower
 * position, then launches a routine that picks `_targetFollow` every half second; Update turns and
 * pushes the body toward that target. Contact callbacks switch on the melee or ranged mode, and
 * each mode has its own routine that runs while its flag holds and ends the mode when the target
 * changes or is lost. `_hasDied` stops the loops at their next test, so Die sets it once and need
 * not stop each routine.
 */
#include "game/enemies/Enemy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/CueBus.h"
#include "engine/core/Cadence.h"
#include "engine/media/Animator.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/common/DefenceBattleLink.h"
#include "game/enemies/AcidSlowEffect.h"
#include "game/enemies/EnemyGroup.h"
#include "game/enemies/EnemyTargets.h"
#include "game/player/BattleLink.h"
#include "game/player/CharacterBase.h"
#include "game/player/CollectableCrystal.h"
#include "game/player/DamagableParticles.h"
#include "game/player/Direction.h"

namespace game {

namespace {

// Flat directions no longer than this count as none, which keeps the divisions by their length
// from blowing up.
constexpr float kSmallestDirection = 0.00001f;
constexpr float kHitPushForce = 200;
constexpr float kDeathPushForce = 350;
constexpr float kUnParentDelayStanding = 0.5f;
constexpr float kDeathEffectLift = 0.07f;
constexpr float kDeathEffectSeconds = 2;
constexpr float kCrystalHeight = 0.59f;
constexpr float kHitFlashSeconds = 0.1f;
// A creature slower than this share of its top speed for this long while it
// pushes is held up, if another creature stands just ahead: a circle this far
// ahead and this large, in radii of its body.
constexpr float kBlockedSpeedShare = 0.2f;
constexpr float kBlockedSeconds = 0.3f;
constexpr float kAheadReach = 1.6f;
constexpr float kAheadRadius = 0.7f;
// A rest ends after this many target choices at the latest: creatures that
// block each other push again, and slide past.
constexpr int32_t kLongestRestChoices = 8;

// `current` turned toward `target` by at most `maxRadians`, its length kept.
glm::vec3 RotateTowards(const glm::vec3& current, const glm::vec3& target, float maxRadians) {
  // The length is taken off for the angle and put back at the end, so a long `target` does not
  // stretch the result. The clamp matters because rounding can push the dot product just past 1,
  // where acos gives NaN.
  const float length = glm::length(current);
  if (length <= 0 || glm::length(target) <= 0) return current;
  const glm::vec3 from = current / length;
  const glm::vec3 to = glm::normalize(target);
  const float angle = std::acos(glm::clamp(glm::dot(from, to), -1.0f, 1.0f));
  if (angle <= maxRadians) return to * length;
  glm::vec3 axis = glm::cross(from, to);
  if (glm::length(axis) < 1e-6f) axis = glm::vec3(0, 1, 0);  // opposite: turn about the vertical
  return glm::angleAxis(maxRadians, glm::normalize(axis)) * from * length;
}

glm::vec3 Flat(const glm::vec3& v) { return {v.x, 0, v.z}; }

// Null while no EnemyWaveLink is current, so each caller tests the result before using it.
engine::Transform* MainTower() {
  const EnemyWaveLink* director = EnemyWaveLink::Current();
  return director ? director->BaseTransform() : nullptr;
}

}  // namespace

Roster<Enemy>& Enemy::Entities() { return engine::Collection<Roster<Enemy>>(); }

// The local type gives this event its own instantiation of Shared, apart from other events that
// also carry an int32_t.
engine::Event<int32_t>& Enemy::OnKilled() {
  struct KilledEvent : engine::Event<int32_t> {};
  return engine::Shared<KilledEvent>();
}

void Enemy::Start() {
  CharacterBase::Start();
  const EnemyWaveLink* director = EnemyWaveLink::Current();
  // Written after the base Start, so the wave's health is the one that stands. Without a director
  // the health is left as the base set it.
  if (director) _currHealth = director->GetHealthBasedOnWave(_defaultHealth);
  DefenceBattleLink* battle = DefenceBattleLink::Current();
  CharacterBase* soldier = battle ? battle->Soldier() : nullptr;
  _playerTransform.Reset(soldier ? &soldier->GetTransform() : nullptr);
  _creatureMask = engine::Layers::GetMask({"Enemy"});
  _rb.Reset(GetComponent<engine::Rigidbody>());
  _maxSpeedCurrent = _maxSpeed;
  if (_alertCall) _alertCall->SetActive(false);
  if (_attackType != game::AttackType::Melee && _damagableParticles) _damagableParticles->SetDamage(_damageRanged);
  // Scaled in place: running this twice on one creature would scale the bite twice.
  if (director) _damage = director->GetDamageBasedOnWave(_damage);
  Entities().insert(this);
  Creatures().insert(this);
  if (const engine::Transform* tower = MainTower()) _towerPosition = tower->Position();
  // Started last, because the first target choice reads the soldier and the tower position cached
  // above.
  StartRoutine(AggressivnessPointsCoroutine());
}

void Enemy::OnDestroy() { LeaveRegistries(); }

// Reached from Die and again from OnDestroy, which also covers creatures removed without dying.
// Every step here therefore has to bear being repeated.
void Enemy::LeaveRegistries() {
  Entities().erase(this);
  Creatures().erase(this);
  if (auto group = _enemyGroup.lock()) group->RemoveEnemy(this);
}

void Enemy::SetEnemyGroup(const std::shared_ptr<EnemyGroup>& group) {
  _enemyGroup = group;
  if (group) group->AddEnemy(this);
}

engine::Routine Enemy::AggressivnessPointsCoroutine() {
  while (!_hasDied) {
    bool keepTarget = false;
    // A target taken by contact is held for as long as it exists, and the distance rule is
    // skipped. Once it is gone the flag and the bite mode are cleared, and the same pass goes on
    // to choose a new target.
    if (_isFightingAlternativeTarget) {
      if (_targetFollow) {
        keepTarget = true;
      } else {
        _isFightingAlternativeTarget = false;
        EnableMeleeAttackMode(false);
      }
    }
    // The count goes up before the test, so the eighth choice ends the rest without asking
    // physics. Before that, a rest ends as soon as nothing stands ahead.
    if (_isResting && (++_restChoices >= kLongestRestChoices || !IsBlockedAhead())) Rest(false);
    if (!keepTarget) {
      // An unhurt creature 20 m from the tower goes for the soldier if he is nearer than 2.2 * 20
      // - 26 = 18 m; with 30 injury points the limit becomes 48 m. Within about 11.8 m of the
      // tower the right side is negative, so an unhurt creature stays with the tower.
      if (GetDistanceToPlayer() - _injuryPoints < 2.2f * GetDistanceToTower() - 26) {
        SetAggressiveTowardsPlayer();
      } else {
        SetAggressiveTowardsTower();
      }
    }
    co_await engine::Wait(TARGET_CHOICE_INTERVAL);
  }
}

void Enemy::SetAggressiveTowardsPlayer() {
  if (!_isFollow) {
    _enemyState = EnemyState::Aggressive;
    _isFollow = true;
  }
  // Copied even when there is no soldier; the target is then empty and Update does nothing until
  // another is set.
  _targetFollow = _playerTransform;
}

void Enemy::SetAggressiveTowardsTower() {
  if (!_isFollow) {
    _enemyState = EnemyState::Aggressive;
    _isFollow = true;
  }
  // With no tower the previous target stays, unlike in SetAggressiveTowardsPlayer.
  if (engine::Transform* tower = MainTower()) _targetFollow.Reset(tower);
}

void Enemy::SetIdle() {
  _isFollow = false;
  _targetFollow.Reset();
  _enemyState = EnemyState::Idle;
  // This ends the target choice loop as well, which would otherwise set the creature following
  // again within half a second. The two handles are cleared because their routines are gone.
  StopAllRoutines();
  _dealDamageCoroutine = {};
  _shootingCoroutine = {};
}

float Enemy::GetDistanceToPlayer() const {
  // Infinity makes the distance rule in AggressivnessPointsCoroutine fail, so without a soldier
  // the tower is chosen.
  if (!_playerTransform) return std::numeric_limits<float>::infinity();
  return glm::distance(GetTransform().Position(), _playerTransform->Position());
}

// Measured to the position cached in Start, so it still works when the tower's Transform is gone,
// but does not follow a tower that moves.
float Enemy::GetDistanceToTower() const { return glm::distance(GetTransform().Position(), _towerPosition); }

bool Enemy::CheckIfTargetIsWithinRange(const engine::Transform& target, float range) const {
  return SqrHorizontalDistance(target.Position(), GetTransform().Position()) < range;
}

float Enemy::SlowFactor() const { return _effectSlow ? AcidSlowEffect::AcidSlowEffectMultiplier() : 1.0f; }

void Enemy::Update() {
  // One resting in the crowd holds still, facing where it pushed.
  if (_isResting || _hasDied || !_isFollow) return;
  const engine::Transform* target = _targetFollow.Get();
  if (!target) return;
  RotateTowardsPlayer(*target);
  MoveTowardsPlayer();
}

void Enemy::RotateTowardsPlayer(const engine::Transform& target) {
  engine::Transform& self = GetTransform();
  const glm::vec3 toTarget = target.Position() - self.Position();
  // At a speed of 4 and a frame of 1/60 s the turn is at most 0.067 radians, about 3.8 degrees; a
  // slowed creature turns less.
  _lookDirection = RotateTowards(self.Forward(), toTarget, _rotateSpeed * engine::Time::DeltaTime() * SlowFactor());
  // The look direction may tilt toward a higher or lower target, but the body turns only about the
  // vertical. With the target straight above or below, the old rotation stays.
  const glm::vec3 facing = Flat(_lookDirection);
  if (glm::length(facing) > kSmallestDirection) self.SetRotation(engine::Transform::LookRotation(facing));
}

void Enemy::MoveTowardsPlayer() {
  // An attacking creature gets no push but still turns, since Update rotates it before coming
  // here.
  if (_isMeleeAttacking || _isRangeAttacking || _isResting) return;
  engine::Rigidbody* body = _rb.Get();
  if (!body) return;
  glm::vec3 direction = Flat(_lookDirection);
  const float length = glm::length(direction);
  direction = length > kSmallestDirection ? direction / length : glm::vec3(0);
  body->AddForce(direction * _accelerationSpeed * engine::Time::DeltaTime() * SlowFactor(),
                 engine::ForceMode::Acceleration);
  const glm::vec3 velocity = body->Velocity();
  const float speed = glm::length(velocity);
  // Scaling the whole velocity keeps its direction. The speed passed on below is the one before
  // this cap, which makes no difference to the test for slowness.
  if (speed > _maxSpeedCurrent) body->SetVelocity(velocity * (_maxSpeedCurrent / speed));
  NoteBlocked(speed);
}

void Enemy::NoteBlocked(float speed) {
  if (speed >= kBlockedSpeedShare * _maxSpeedCurrent) {
    _blockedSeconds = 0;
    return;
  }
  // With a top speed of 4 this counts time spent below 0.8; a single faster frame starts it again.
  // It is also reset before the overlap query, so a creature that is slow but not blocked asks
  // physics only once per 0.3 s.
  _blockedSeconds += engine::Time::DeltaTime();
  if (_blockedSeconds < kBlockedSeconds) return;
  _blockedSeconds = 0;
  if (IsBlockedAhead()) Rest(true);
}

bool Enemy::IsBlockedAhead() {
  engine::Collider* collider = _colliderNonTrigger.Get();
  const auto* body = collider ? collider->As<engine::SphereCollider>() : nullptr;
  const glm::vec3 facing = Flat(_lookDirection);
  const float length = glm::length(facing);
  // Without an active sphere collider there is no radius to measure with, so the creature counts
  // as free and does not rest.
  if (!body || !body->IsActiveAndEnabled() || length <= kSmallestDirection) return false;
  const float radius = body->Radius();
  // For a radius of 0.5 the circle is centred 0.8 ahead with a radius of 0.35, so it covers 0.45
  // to 1.15 ahead. That can touch the creature's own sphere, which is why the result leaves out
  // `body`.
  const glm::vec3 centre = GetTransform().Position() + facing * (kAheadReach * radius / length);
  // Only creatures: one pressed against a wall keeps sliding along it.
  engine::World::Current().GetSubsystem<engine::Physics>().OverlapSphere(
      centre, kAheadRadius * radius, _creatureMask, _ahead, engine::TriggerQuery::Ignore);
  return std::any_of(_ahead.begin(), _ahead.end(), [body](const engine::Collider* c) { return c != body; });
}

void Enemy::Rest(bool rest) {
  _isResting = rest;
  _blockedSeconds = 0;
  _restChoices = 0;
  if (!_rb) return;
  // Stopped before the body is put at rest, so no speed is left over from the push.
  if (rest) _rb->SetVelocity(glm::vec3(0));
  _rb->SetAtRest(rest);
}

void Enemy::OnPlayerTouched(bool touching) {
  if (touching && _isResting) Rest(false);  // the soldier shoves what he walks into
  CharacterBase* soldier = nullptr;
  if (DefenceBattleLink* battle = DefenceBattleLink::Current()) soldier = battle->Soldier();
  if (_attackType == game::AttackType::Range) {
    // Acts only on a change of state, so a repeated touch does not restart the spitting routine.
    if (touching && !_isRangeAttacking) {
      EnableRangedAttackMode(true);
      _damagableTarget.Reset(soldier);
    } else if (!touching && _isRangeAttacking) {
      EnableRangedAttackMode(false);
      _damagableTarget.Reset();
    }
    return;
  }
  // A second touch during a bite leaves the running routine alone and so keeps its rhythm.
  if (touching && _isMeleeAttacking) return;
  StopRoutine(_dealDamageCoroutine);
  EnableMeleeAttackMode(touching);
  if (touching) {
    // The target and the melee flag are both set before the routine starts: its loop ends at once
    // without the flag, and its first pass bites whatever target is set.
    _damagableTarget.Reset(soldier);
    if (BattleLink* link = BattleLink::Current()) link->StartCameraShake();
    _dealDamageCoroutine = StartRoutine(DealDamage());
  } else {
    _damagableTarget.Reset();
  }
}

void Enemy::OnTowerTouched(bool touching, engine::Transform* tower) {
  _targetFollow.Reset(tower);
  const engine::Transform* mainTower = MainTower();
  // Leaving a ranged volume passes a null tower, which empties the target and still sets this
  // flag. The next target choice finds the flag without a target, clears it and chooses afresh.
  if (!tower || !mainTower || tower != mainTower) _isFightingAlternativeTarget = true;
  if (_attackType == game::AttackType::Range) {
    if (touching && !_isRangeAttacking) {
      EnableRangedAttackMode(true);
      if (tower) _damagableTarget.Reset(tower->GetGameObject().GetComponent<IDamageable>());
    } else if (!touching && _isRangeAttacking) {
      EnableRangedAttackMode(false);
      _damagableTarget.Reset();
    }
    return;
  }
  // A building takes bites from its own contact volume, so the target to
  // damage stays as it was.
  EnableMeleeAttackMode(touching);
  StopRoutine(_dealDamageCoroutine);
  // When `touching` is false the flag is already off, so this routine ends at its first test.
  _dealDamageCoroutine = StartRoutine(DealDamage());
}

void Enemy::SetAnimBool(const char* name, bool value) {
  if (_characterAnim) _characterAnim->SetBool(name, value);
}

void Enemy::EnableMeleeAttackMode(bool enable) {
  SetAnimBool(ATTACK, enable);
  _isMeleeAttacking = enable;
}

void Enemy::EnableRangedAttackMode(bool enable) {
  _isRangeAttacking = enable;
  SetAnimBool(SHOOT, enable);
  // The old routine is stopped before a new one starts, so two never spit at once. The flag is set
  // above because the new routine's loop depends on it.
  StopRoutine(_shootingCoroutine);
  if (enable) _shootingCoroutine = StartRoutine(ShootCoroutine(enable));
}

bool Enemy::HasLostTarget() const {
  engine::Transform* target = _targetFollow.Get();
  if (!target) return true;
  const auto* building = target->GetGameObject().GetComponent<EnemyTargetBuilding>();
  // A target without an EnemyTargetBuilding counts as lost only when its Transform is gone.
  return building && building->IsDestroyed();
}

engine::Routine Enemy::DealDamage() {
  engine::Ref<engine::Transform> recorded;
  bool hasRecorded = false;
  engine::Cadence beat;
  while (_isMeleeAttacking && !_hasDied) {
    // The bite comes before the checks, so the first pass bites without waiting, and a target
    // change is noticed only after one more bite.
    if (IDamageable* target = _damagableTarget.Get()) {
      target->TakeDamage(_damage, CharacterType::Enemy, std::nullopt, false);
      engine::RaiseCue(GetGameObject(), "Bite");
    }
    // A recorded target that has gone counts as changed.
    const bool changed = hasRecorded && recorded.Get() != _targetFollow.Get();
    if (changed || HasLostTarget()) {
      EnableMeleeAttackMode(false);
      // Frees the target choice routine to apply its distance rule again. This loop then ends at
      // its next test, after one more wait.
      _isFightingAlternativeTarget = false;
    }
    recorded = _targetFollow;
    hasRecorded = true;
    co_await beat.Next(BITE_INTERVAL);
  }
}

engine::Routine Enemy::ShootCoroutine(bool /*shoot*/) {
  engine::Ref<engine::Transform> recorded;
  bool hasRecorded = false;
  engine::Cadence beat;
  while (_isRangeAttacking && !_hasDied) {
    const bool changed = hasRecorded && recorded.Get() != _targetFollow.Get();
    // The order matters: HasLostTarget catches an empty target before the range test dereferences
    // it.
    if (changed || HasLostTarget() ||
        !CheckIfTargetIsWithinRange(*_targetFollow, _currMaxShootingRange)) {
      EnableRangedAttackMode(false);
      _isFightingAlternativeTarget = false;
      // With no target, Update leaves the creature standing until the next target choice, at most
      // half a second later.
      _targetFollow.Reset();
      co_await engine::NextFrame();
      co_return;
    }
    recorded = _targetFollow;
    hasRecorded = true;
    engine::RaiseCue(GetGameObject(), "Spit");
    co_await beat.Next(_shootingIntervalDuration);
  }
}

void Enemy::ApplySlowEffect(bool apply) {
  CharacterBase::ApplySlowEffect(apply);
  // Worked out from `_maxSpeed` and not from the current value, so applying the effect twice does
  // not slow it twice. Turning and acceleration are slowed separately, through SlowFactor.
  _maxSpeedCurrent = apply ? _maxSpeed * AcidSlowEffect::AcidSlowEffectMultiplier() : _maxSpeed;
  SetAnimBool(SLOWED, apply);
}

void Enemy::SetMaterial(const engine::Asset<engine::Material>& material) {
  // An unset material leaves the current one in place.
  if (_skinnedMeshRenderer && material) _skinnedMeshRenderer->SetSharedMaterial(material);
}

void Enemy::ResetVisual() { SetMaterial(_defaultMaterial); }

void Enemy::Damage(int32_t amount, std::optional<glm::vec3> direction) {
  SetMaterial(_hitMaterial);
  if (direction && *direction != glm::vec3(0)) {
    // The height is dropped so a hit does not lift the creature. The direction is not normalized,
    // so a longer one pushes harder.
    AddForce(glm::vec3(direction->x, 0, direction->z), kHitPushForce);
  }
  // These points widen the distance at which the soldier is preferred to the tower, so a hurt
  // creature turns on him.
  _injuryPoints += static_cast<float>(amount);
  Invoke(RESET_VISUAL, kHitFlashSeconds, [this] { ResetVisual(); });
}

void Enemy::AddForce(const glm::vec3& direction, float force) {
  // Must come first, since a kinematic body does not respond to forces.
  if (_isResting) Rest(false);  // a push wakes it
  if (_rb) _rb->AddForce(direction * force, engine::ForceMode::Force);
}

void Enemy::Die(int32_t lastDamageTaken, std::optional<glm::vec3> direction, bool isFireDamage) {
  // The body has to be dynamic again before its velocity is cleared and the death push is applied
  // below.
  if (_isResting) Rest(false);
  LeaveRegistries();
  engine::RaiseCue(GetGameObject(), "Death");
  if (_characterAnim) _characterAnim->SetTrigger(DIE);
  // Read before the flag is cleared below. A following creature leaves its parent now; a standing
  // one does so 0.5 s later, which also delays its removal: with the default 2 s it goes after 2.5
  // s.
  if (_isFollow) {
    UnParent();
  } else {
    Invoke("UnParent", kUnParentDelayStanding, [this] { UnParent(); });
  }
  _isFollow = false;
  _hasDied = true;
  // A hit flash still pending would put the default material back over the burned one.
  CancelInvoke(RESET_VISUAL);
  if (_colliderNonTrigger) _colliderNonTrigger->SetEnabled(false);
  // Clears the running speed first, so the death push alone decides how the corpse flies.
  if (_rb) _rb->SetVelocity(glm::vec3(0));
  if (direction) AddForce(*direction, kDeathPushForce);
  PlayDeathEffect(lastDamageTaken, direction, isFireDamage);
  if (_enemyTransperent) _enemyTransperent->SetActive(true);
  if (_enemyUnlit) _enemyUnlit->SetActive(false);
  if (_enemyVisual) _enemyVisual->SetActive(false);
  SetMaterial(isFireDamage ? _burnedMaterial : _defaultMaterial);
  DropCrystal();
  DisableColliders();
  // Raised last, when the creature has already left the rosters, so listeners that count the
  // living do not count it.
  OnKilled().Invoke(_moneyValue);
}

void Enemy::PlayDeathEffect(int32_t lastDamageTaken, std::optional<glm::vec3> direction, bool isFireDamage) {
  const engine::Template<engine::GameObject>& effect =
      isFireDamage ? _burnedParticlesPrefab
                   : (lastDamageTaken < DIRECTIONAL_BLOOD_DAMAGE ? _bloodParticlePrefab : _bloodParticleDirectionalPrefab);
  if (!effect) return;
  // A zero direction has no rotation to look along, so it falls back to the identity.
  const glm::quat rotation =
      direction && *direction != glm::vec3(0) ? engine::Transform::LookRotation(*direction) : glm::quat(1, 0, 0, 0);
  const glm::vec3 position = GetTransform().Position() + glm::vec3(0, kDeathEffectLift, 0);
  engine::GameObject& made = engine::Instantiate(*effect, position, rotation);
  made.GetTransform().SetLocalScale(made.GetTransform().LocalScale() * _particleScaleMultiplier);
  engine::Destroy(made, kDeathEffectSeconds);
}

void Enemy::DropCrystal() {
  if (_collectableCrystal.empty()) return;
  const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int32_t>(_collectableCrystal.size())));
  const CollectableCrystal* prototype = _collectableCrystal[pick].Get();
  // An entry without a prototype can be picked too, and then nothing drops.
  if (!prototype) return;
  const glm::vec3 at = GetTransform().Position();
  // The height is fixed, so crystals lie level wherever on the vertical the creature died.
  engine::Instantiate(*prototype, glm::vec3(at.x, kCrystalHeight, at.z), glm::quat(1, 0, 0, 0)).Setup(_xp);
}

void Enemy::DisableColliders() {
  // Takes in triggers as well, but only colliders on this object itself, not those on its
  // children.
  for (const auto& component : GetGameObject().Components()) {
    if (auto* collider = component->As<engine::Collider>()) collider->SetEnabled(false);
  }
}

void Enemy::UnParent() {
  // Detached so the corpse no longer moves with its parent; the countdown to removal starts only
  // here.
  GetTransform().SetParent(nullptr);
  engine::Destroy(GetGameObject(), _destroyTimeAfterDeath);
}

void Enemy::SetParent(engine::Transform* parent) {
  // Refused after death, so a corpse that UnParent has let go is not attached again.
  if (!_hasDied) GetTransform().SetParent(parent);
}

void Enemy::Reflect(engine::Reflector& r) {
  // Only designer-set fields are named here; state filled in by Start, contact or routines is left
  // out.
  CharacterBase::Reflect(r);
  r.Field("_enemyType", _enemyType);
  r.Field("_attackType", _attackType);
  r.Field("_rotateSpeed", _rotateSpeed);
  r.Field("_accelerationSpeed", _accelerationSpeed);
  r.Field("_maxSpeed", _maxSpeed);
  r.Field("_shootingIntervalDuration", _shootingIntervalDuration);
  r.Field("_damageRanged", _damageRanged);
  r.Field("_damagableParticles", _damagableParticles);
  r.Field("_damage", _damage);
  r.Field("_xp", _xp);
  r.Field("_moneyValue", _moneyValue);
  r.Field("_spotDistance", _spotDistance);
  r.Field("_destroyTimeAfterDeath", _destroyTimeAfterDeath);
  r.Field("_skinnedMeshRenderer", _skinnedMeshRenderer);
  r.Field("_defaultMaterial", _defaultMaterial);
  r.Field("_hitMaterial", _hitMaterial);
  r.Field("_burnedMaterial", _burnedMaterial);
  r.Field("_alertCall", _alertCall);
  r.Field("_enemyVisual", _enemyVisual);
  r.Field("_enemyTransperent", _enemyTransperent);
  r.Field("_enemyUnlit", _enemyUnlit);
  r.Field("_collectableCrystal", _collectableCrystal);
  r.Field("_bloodParticlePrefab", _bloodParticlePrefab);
  r.Field("_bloodParticleDirectionalPrefab", _bloodParticleDirectionalPrefab);
  r.Field("_burnedParticlesPrefab", _burnedParticlesPrefab);
  r.Field("_colliderNonTrigger", _colliderNonTrigger);
  r.Field("_particleScaleMultiplier", _particleScaleMultiplier);
}

}  // namespace game
