/*
 * Runs a turret from its landing to its aiming. StartDeployment places it, plays the landing and
 * applies the limit while it is still idle; OnSkillDeployed then makes it active and adds it to
 * its kind's queue. From there Update picks a target each frame, turns towards it and hands it to
 * the subclass. A ready-made turret skips those steps and becomes active in Start, with stats
 * worked out from its own default level.
 */
#include "game/stratagems/TurretSkill.h"

#include "engine/audio/CueBus.h"
#include "engine/media/Animator.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/enemies/Enemy.h"
#include "game/player/BattleLink.h"
#include "game/player/Direction.h"
#include "game/player/Player.h"
#include "game/stratagems/StratagemUpgradeHandler.h"
#include "game/stratagems/TurretRange.h"

namespace game {

void TurretSkill::StartDeployment() {
  const Player* soldier = BattleLink::CurrentSoldier();
  if (soldier) GetTransform().SetPosition(LandingPoint(*soldier));
  SpawnTurret();
  UpdateUpgradeVisuals();
  if (const engine::GameObject* effect = _teleportFX.Get()) {
    engine::Destroy(engine::Instantiate(*effect, &GetTransform()), TELEPORT_SECONDS);
  }
  // Comes before JoinEntities, which waits for OnSkillDeployed, so the new turret is not yet in
  // the queue that may give one up.
  DestroyEntityIfAtLimit();
}

glm::vec3 TurretSkill::LandingPoint(const Player& soldier) const {
  const glm::vec3 standing = soldier.GetTransform().Position();
  const glm::vec3 lift(0, LANDING_LIFT, 0);
  // The look direction is the joystick's, not normalised.
  const glm::vec3 step = LANDING_DISTANCE * soldier.LookDirection();
  const glm::vec3 ahead = standing + step + lift;
  if (_landing == Landing::ClearOfTheTower) {
    const TowerDefenseManager* defence = TowerDefenseManager::Instance();
    const Tower* tower = defence ? defence->Tower() : nullptr;
    if (tower && glm::distance(ahead, tower->GetTransform().Position()) < TOWER_CLEARANCE) {
      // The same step is taken backwards, so a half push also lands half as far behind. This point
      // is not measured against the tower again.
      return standing - step + lift;
    }
  }
  return ahead;
}

void TurretSkill::SpawnTurret() {
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger("Spawn");
  SetShown(_spawnSmoke, true);
  // Update does nothing while this is false, so a landing turret neither aims nor calls
  // OnTargetChosen.
  _isActive = false;
  if (const Player* soldier = BattleLink::CurrentSoldier())
    GetTransform().SetRotation(soldier->GetTransform().Rotation());
}

void TurretSkill::OnSkillDeployed() {
  Skill::OnSkillDeployed();
  _isActive = true;
  JoinEntities();
}

void TurretSkill::OnSkillUpgradedHandler(StratagemType upgradedType) {
  Skill::OnSkillUpgradedHandler(upgradedType);
  UpdateUpgradeVisuals();
}

void TurretSkill::UpdateUsedUpgrades() {
  UpdateDamage();
  UpdateRadius();
  UpdateSpecial();
  UpdateInventoryCount();
}

void TurretSkill::TeleportAway(TurretSkill& leaving) const {
  // Both the turret and the effect go after the same second. The effect is placed in the world and
  // not under the leaving turret, with no rotation.
  engine::Destroy(leaving.GetGameObject(), TELEPORT_SECONDS);
  if (const engine::GameObject* effect = _teleportFX.Get()) {
    const glm::vec3 at = leaving.GetTransform().Position();
    engine::Destroy(engine::Instantiate(*effect, at, glm::quat(1, 0, 0, 0)), TELEPORT_SECONDS);
  }
}

void TurretSkill::Start() {
  if (_isTurretReady) {
    TakeReadyLevel();
  } else if (engine::Animator* anim = _anim.Get()) {
    anim->SetTrigger("Spawn");  // a deployed copy has it twice: at landing and now
  }
  // Keeps the part's pitch before any aiming turns it; AimAt puts this angle back after each turn.
  if (_freezeRotationUpDown && _objectToRotate) _defaultRotationX = _objectToRotate->EulerAngles().x;
}

// The default level counts the table's steps taken (not the level minus one).
// The stats start from the base, as a deployed copy's do, so a ready
// flamethrower burns at its own pace rather than every frame.
void TurretSkill::TakeReadyLevel() {
  _isActive = true;
  SetShown(_spawnSmoke, false);
  CurrAttackRate = baseAttackRate;
  CurrDamage = baseDamage;
  CurrRadius = baseRadius;
  CurrInventoryCount = baseInventoryCount;
  // Drops modules held from before, so that the lookup below starts from an empty list.
  _upgradeModelArray.reset();
  SetCurrLevel(_turretReadyDefaultLevel);
  if (const StratagemUpgradeHandler* handler = StratagemUpgradeHandler::Instance()) {
    handler->TryGetStratagemUpgrades(stratagemType, _turretReadyDefaultLevel, _upgradeModelArray);
  }
  // The stats come first because the visuals are chosen from them: a Turret reads CurrSpecial and
  // CurrRadius there.
  UpdateUsedUpgrades();
  UpdateUpgradeVisuals();
}

void TurretSkill::Update() {
  if (!_isActive) return;
  Enemy* target = GetNearestEnemy();
  // Set even without a target, so EnemyToShootAt does not keep a creature that has left the range.
  _enemyToShootAt.Reset(target);
  if (target) AimAt(*target);
  if (target) engine::RaiseCue(GetGameObject(), "Firing");
  if (engine::Animator* anim = _anim.Get()) anim->SetBool("Shooting", target != nullptr);
  // Called with nullptr too, since that is how the subclass learns to stop firing.
  OnTargetChosen(target);
}

Enemy* TurretSkill::GetNearestEnemy() {
  TurretRange* range = _rangeCollider.Get();
  return range ? range->GetNearestEnemy(GetTransform().Position()) : nullptr;
}

void TurretSkill::AimAt(const Enemy& target) {
  const glm::vec3 from = GetTransform().Position();
  const glm::vec3 to = target.GetTransform().Position();
  // The drop is fixed and ignores the target's height. A target 3 m away along x gives (3, -0.9,
  // 0), which normalises to about (0.96, -0.29, 0), some 17 degrees downwards. The direction is
  // stored even when there is no part to turn.
  _lookDirection = NormalizedOrZero({to.x - from.x, -AIM_DROP, to.z - from.z});
  engine::Transform* part = _objectToRotate.Get();
  if (!part) return;
  part->LookAt(part->Position() + _lookDirection);
  if (_freezeRotationUpDown) {
    const glm::vec3 turned = part->EulerAngles();
    // Only the part's pitch is restored; _lookDirection keeps its downward slope.
    part->SetEulerAngles({_defaultRotationX, turned.y, turned.z});
  }
}

void TurretSkill::SetAnimatorInteger(const char* name, int32_t value) {
  if (engine::Animator* anim = _anim.Get()) anim->SetInteger(name, value);
}

void TurretSkill::SetShown(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

void TurretSkill::Reflect(engine::Reflector& r) {
  Skill::Reflect(r);
  r.Field("_anim", _anim);
  r.Field("_objectToRotate", _objectToRotate);
  r.Field("_spawnSmoke", _spawnSmoke);
  r.Field("_isTurretReady", _isTurretReady);
  r.Field("_turretReadyDefaultLevel", _turretReadyDefaultLevel);
  r.Field("_freezeRotationUpDown", _freezeRotationUpDown);
  r.Field("_rangeCollider", _rangeCollider);
  r.Field("_teleportFX", _teleportFX);
}

}  // namespace game
