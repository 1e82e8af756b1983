/*
 * Pours a pool ahead of the soldier and slows whoever stands in it. StartDeployment places the
 * pool, hides its container, plays the pouring effect and makes room under the limit;
 * OnSkillDeployed then reveals the container and adds the pool to the shared queue. The trigger
 * callbacks keep a list of slowed characters, which OnDestroy uses to release them. The queue and
 * the slow factor are shared by all pools, while damage and rhythm go to this pool's own
 * DamageArea.
 */
#include "game/stratagems/AcidPool.h"

#include <algorithm>
#include <iterator>

#include "engine/audio/CueBus.h"
#include "engine/media/Animator.h"
#include "engine/physics/Collider.h"
#include "game/common/CrowdRoom.h"
#include "game/player/BattleLink.h"
#include "game/player/CharacterBase.h"
#include "game/player/Player.h"
#include "game/stratagems/DamageArea.h"

namespace game {

EntityQueue<AcidPool>& AcidPool::Entities() { return engine::Collection<EntityQueue<AcidPool>>(); }

// Counts 0, 1 and 2 give 0.66, 0.3 and 0.2; a count of 5 is clamped to index 2 and gives 0.2, and
// a negative one gives 0.66.
float AcidPool::SlowMultiplierFor(int32_t special) {
  const auto last = static_cast<int32_t>(std::size(SLOW_MULTIPLIERS)) - 1;
  return SLOW_MULTIPLIERS[std::clamp(special, 0, last)];
}

void AcidPool::UpdateUsedUpgrades() {
  UpdateSpecial();
  UpdateInventoryCount();
  UpdateRadius();
  UpdateDamage();
}

void AcidPool::UpdateDamage() {
  Skill::UpdateDamage();
  HandDamageToAcid();
}

void AcidPool::HandDamageToAcid() {
  // The cast drops the fraction: 12.9 bites for 12.
  if (_damageArea) _damageArea->UpdateDamage(static_cast<int32_t>(CurrDamage));
}

void AcidPool::UpdateUpgradeVisuals() {
  AcidSlowEffectMultiplier() = SlowMultiplierFor(CurrSpecial);
  SetShown(_greenPool, CurrSpecial < RED_FROM_SPECIAL);
  SetShown(_redPool, CurrSpecial >= RED_FROM_SPECIAL);
  HandDamageToAcid();
  // Below the third special the area keeps the round duration it already has.
  if (_damageArea && CurrSpecial >= FAST_RHYTHM_FROM_SPECIAL) _damageArea->UpdateRoundDuration(FAST_ROUND_DURATION);
  SetContainerScale(CurrRadius);
}

void AcidPool::SetContainerScale(float radius) {
  engine::GameObject* container = _container.Get();
  if (!container) return;
  engine::Transform& transform = container->GetTransform();
  const glm::vec3 scale(radius);
  // Upgrades that leave the radius alone end here, which spares refitting every collider.
  if (transform.LocalScale() == scale) return;
  transform.SetLocalScale(scale);
  // A grown pool also slows and burns further out.
  for (engine::Collider* volume : container->GetComponentsInChildren<engine::Collider>()) volume->FitToScale();
}

void AcidPool::StartDeployment() {
  UpdateUpgradeVisuals();
  // Hidden after the set-up above, so the pool stays out of sight until OnSkillDeployed.
  SetShown(_container, false);
  if (const Player* soldier = BattleLink::CurrentSoldier()) {
    const engine::Transform& at = soldier->GetTransform();
    GetTransform().SetPosition(at.Position() + POUR_DISTANCE * soldier->LookDirection() + glm::vec3(0, POOL_HEIGHT, 0));
  }
  if (const engine::GameObject* pouring = _acidPoolSpawnEffectPrefab.Get()) {
    // Takes the pool's lift off again, so the effect plays on the ground: a pool at y 0.1 pours at
    // y 0.
    const glm::vec3 ground = GetTransform().Position() - glm::vec3(0, POOL_HEIGHT, 0);
    _acidPoolSpawnEffect.Reset(&engine::Instantiate(*pouring, ground, glm::quat(1, 0, 0, 0)));
  }
  // This pool joins the queue only in OnSkillDeployed, so it cannot be picked as the oldest here.
  DestroyEntityIfAtLimit();
}

void AcidPool::DestroyEntityIfAtLimit() {
  if (AcidPool* oldest = Entities().TakeOldestIfAtLimit(CurrInventoryCount)) engine::Destroy(oldest->GetGameObject());
}

void AcidPool::OnSkillDeployed() {
  UpdateCooldownTime();
  // The pouring effect is only hidden; OnDestroy destroys it.
  SetShown(_acidPoolSpawnEffect, false);
  SetShown(_container, true);
  if (engine::Animator* anim = _anim.Get()) anim->SetTrigger(SPAWN);
  HandDamageToAcid();
  Entities().Enqueue(*this);
}

void AcidPool::OnSkillUpgradedHandler(StratagemType upgradedType) {
  // The base handler goes first, so that the visuals below read the values it leaves.
  Skill::OnSkillUpgradedHandler(upgradedType);
  UpdateUpgradeVisuals();
}

void AcidPool::OnTriggerEnter(engine::Collider& other) {
  CharacterBase* character = other.GetGameObject().GetComponent<CharacterBase>();
  if (!character) return;
  character->ApplySlowEffect(true);
  engine::RaiseCue(GetGameObject(), "Sizzle");
  // A character entering twice is listed twice, which keeps one entry for each slow applied.
  _slowedCharacters.emplace_back(character);
}

void AcidPool::OnTriggerExit(engine::Collider& other) {
  CharacterBase* character = other.GetGameObject().GetComponent<CharacterBase>();
  if (!character) return;
  character->ApplySlowEffect(false);
  const auto first = std::find(_slowedCharacters.begin(), _slowedCharacters.end(), character);
  // Strikes out a single entry, so other entries of the same character remain for their own exits
  // or for OnDestroy.
  if (first != _slowedCharacters.end()) _slowedCharacters.erase(first);
}

void AcidPool::OnDestroy() {
  // The pouring effect goes with the pool, whether its pouring was cut short
  // or the pool stood and was removed.
  if (engine::GameObject* pouring = _acidPoolSpawnEffect.Get()) engine::Destroy(*pouring);
  // A removed pool hears no one leave; let go of those still standing in it.
  for (const engine::Ref<CharacterBase>& entry : _slowedCharacters) {
    // The reference may be empty by now if the character is already gone.
    if (CharacterBase* character = entry.Get()) character->ApplySlowEffect(false);
  }
  _slowedCharacters.clear();
}

// The battle's queue of pools is made with the pool of copies, not at the first call-in.
void AcidPool::MakeRoom() {
  // Reserving now keeps the list from growing in mid-battle as long as the crowd fits CROWD_ROOM.
  _slowedCharacters.reserve(CROWD_ROOM);
  Entities();
}

void AcidPool::Reflect(engine::Reflector& r) {
  Skill::Reflect(r);
  r.Field("_anim", _anim);
  r.Field("_container", _container);
  r.Field("_damageArea", _damageArea);
  r.Field("_acidPoolSpawnEffectPrefab", _acidPoolSpawnEffectPrefab);
  r.Field("_greenPool", _greenPool);
  r.Field("_redPool", _redPool);
}

}  // namespace game
