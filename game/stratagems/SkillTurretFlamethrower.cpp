/*
 * Fits a flamethrower turret's look, reach and damage to its Special count and keeps the queue of
 * placed turrets within the inventory limit. UpdateUpgradeVisuals works from CurrSpecial and the
 * base stats, then passes the results to the fire damage areas that do the hurting.
 */
#include "game/stratagems/SkillTurretFlamethrower.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "game/stratagems/DamageArea.h"
#include "game/stratagems/TurretRange.h"

namespace game {

EntityQueue<SkillTurretFlamethrower>& SkillTurretFlamethrower::Entities() { return engine::Collection<EntityQueue<SkillTurretFlamethrower>>(); }

void SkillTurretFlamethrower::UpdateUpgradeVisuals() {
  SetAnimatorInteger("Special", CurrSpecial);
  // The three tests are below, equal and above the same threshold, so one flame set is shown at a
  // time.
  SetShown(_flamesNormal, CurrSpecial < BLUE_FLAMES_SPECIAL);
  SetShown(_flamesBlue, CurrSpecial == BLUE_FLAMES_SPECIAL);
  SetShown(_flamesBlueDouble, CurrSpecial > BLUE_FLAMES_SPECIAL);
  SetShown(_cannonSingle, CurrSpecial < DOUBLE_CANNON_SPECIAL);
  SetShown(_cannonDouble, CurrSpecial >= DOUBLE_CANNON_SPECIAL);
  // Damage modules do not reach this kind: its damage follows the level's look.
  CurrDamage = baseDamage;
  if (CurrSpecial > 0) {
    if (engine::BoxCollider* flame = _flamesSingleCollider.Get()) {
      const glm::vec3 size = flame->Size();
      // Only the depth changes, and it is built from baseRadius, so running this again does not
      // lengthen the flame further.
      flame->SetSize({size.x, size.y, baseRadius + UPGRADED_FLAME_REACH});
    }
    if (TurretRange* range = _rangeCollider.Get()) range->SetScale(glm::vec3(UPGRADED_RANGE_SCALE));
    // Added to the base restored above, so repeated calls do not stack the bonus. The index is
    // capped, so higher Special counts use the double cannon's entry.
    CurrDamage += DAMAGE_BONUS[static_cast<size_t>(std::min<int32_t>(CurrSpecial, DOUBLE_CANNON_SPECIAL))];
    if (CurrSpecial >= DOUBLE_CANNON_SPECIAL && _cannonDouble) _objectToRotate = &_cannonDouble->GetTransform();
  }
  for (const engine::Ref<DamageArea>& area : _fireDamageAreas) {
    if (!area) continue;
    // Damage loses its fraction here: 7.8 becomes 7.
    area->UpdateDamage(static_cast<int32_t>(CurrDamage));
    // The attack rate serves as the length of a round, so a smaller value means more frequent
    // damage.
    area->UpdateRoundDuration(CurrAttackRate);
  }
}

void SkillTurretFlamethrower::DestroyEntityIfAtLimit() {
  // With a limit of 2 and two entries queued, the older one goes. If it no longer exists, its
  // entry is dropped and nothing teleports.
  if (SkillTurretFlamethrower* oldest = Entities().TakeOldestIfAtLimit(CurrInventoryCount)) TeleportAway(*oldest);
}

void SkillTurretFlamethrower::JoinEntities() { Entities().Enqueue(*this); }

// The battle's queue of these is made with the pool, not at the first call-in.
void SkillTurretFlamethrower::MakeRoom() { Entities(); }

void SkillTurretFlamethrower::Reflect(engine::Reflector& r) {
  TurretSkill::Reflect(r);
  r.Field("_flamesSingleCollider", _flamesSingleCollider);
  r.Field("_flamesNormal", _flamesNormal);
  r.Field("_flamesBlue", _flamesBlue);
  r.Field("_flamesBlueDouble", _flamesBlueDouble);
  r.Field("_cannonSingle", _cannonSingle);
  r.Field("_cannonDouble", _cannonDouble);
  r.Field("_fireDamageArea0", _fireDamageAreas[0]);
  r.Field("_fireDamageArea1", _fireDamageAreas[1]);
  r.Field("_fireDamageArea2", _fireDamageAreas[2]);
}

}  // namespace game
