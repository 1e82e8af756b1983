/*
 * Gives a turret its four guns, its three barrel looks and the shared queue that limits how many
 * stand at once. The base class drives it: a deployment first applies the limit, a placed turret
 * joins the queue, and each frame's target starts or stops the guns. CurrSpecial sets which guns
 * are active, and OnTargetChosen relies on that.
 */
#include "game/stratagems/Turret.h"

#include "game/player/Gun.h"
#include "game/stratagems/TurretRange.h"
#include "game/tutorial/TutorialContainerManager.h"

namespace game {

EntityQueue<Turret>& Turret::Entities() { return engine::Collection<EntityQueue<Turret>>(); }

void Turret::UpdateUpgradeVisuals() {
  SetShown(_turretBarrelOne, CurrSpecial < 1);
  SetShown(_turretBarrelTwo, CurrSpecial == 1);
  SetShown(_turretBarrelMultiple, CurrSpecial > 1);
  // With CurrSpecial 1, two guns are in use: the loop turns gun 1 on and guns 2 and 3 off. Gun 0
  // is left as it is.
  const size_t gunsInUse = CurrSpecial < 1 ? 1 : CurrSpecial == 1 ? 2 : GUN_COUNT;
  for (size_t i = 1; i < GUN_COUNT; ++i) {
    if (Gun* gun = _guns[i].Get()) gun->GetGameObject().SetActive(i < gunsInUse);
  }
  SetAnimatorInteger("Barrels", CurrSpecial);
  if (CurrRadius > FULL_RANGE_RADIUS) {
    if (TurretRange* range = _rangeCollider.Get()) range->SetScale(glm::vec3(1));
  }
}

void Turret::DestroyEntityIfAtLimit() {
  // This turret joins the queue only once placed, so the one taken here is an earlier one.
  if (Turret* oldest = Entities().TakeOldestIfAtLimit(CurrInventoryCount)) TeleportAway(*oldest);
}

void Turret::OnSkillDeployed() {
  TurretSkill::OnSkillDeployed();
  TutorialContainerManager::OnSentryDeployed();
}

void Turret::JoinEntities() { Entities().Enqueue(*this); }

// The first gun always answers; the others only while their level has them.
void Turret::OnTargetChosen(const Enemy* target) {
  for (size_t i = 0; i < GUN_COUNT; ++i) {
    Gun* gun = _guns[i].Get();
    if (!gun || (i > 0 && !gun->IsActiveAndEnabled())) continue;
    if (target) {
      // Update leads here every active frame, so a gun gets this call repeatedly while a target
      // lasts.
      gun->StartShooting(GUN_START_DELAYS[i]);
    } else {
      gun->StopShooting();
    }
  }
}

// The battle's queue of these is made with the pool, not at the first call-in.
void Turret::MakeRoom() { Entities(); }

void Turret::Reflect(engine::Reflector& r) {
  TurretSkill::Reflect(r);
  r.Field("_gun", _guns[0]);
  r.Field("_gun2", _guns[1]);
  r.Field("_gun3", _guns[2]);
  r.Field("_gun4", _guns[3]);
  r.Field("_turretBarrelOne", _turretBarrelOne);
  r.Field("_turretBarrelTwo", _turretBarrelTwo);
  r.Field("_turretBarrelMultiple", _turretBarrelMultiple);
}

}  // namespace game
