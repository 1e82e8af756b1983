/*
 * Sets up a wall in front of the soldier and lowers it while he passes through. StartDeployment
 * finds the wall's own Tower, which carries its health, then places the wall clear of the base and
 * retires the oldest one if the limit is reached; OnSkillDeployed adds the new wall to the shared
 * queue. Upgrades go through UpdateUpgradeVisuals, and the trigger callbacks drive the animation
 * and the wall's collider together.
 */
#include "game/stratagems/Barricade.h"

#include "engine/media/Animator.h"
#include "engine/physics/Collider.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/player/BattleLink.h"
#include "game/player/Direction.h"
#include "game/player/Player.h"
#include "game/stratagems/GroundFootprint.h"

namespace game {

EntityQueue<Barricade>& Barricade::Entities() { return engine::Collection<EntityQueue<Barricade>>(); }

void Barricade::UpdateUsedUpgrades() {
  UpdateCooldownTime();
  UpdateInventoryCount();
  UpdateHealth();
  UpdateSpecial();
}

// A wall marked as already built stands from the start and shows no smoke.
void Barricade::Start() { SetShown(_spawnSmoke, !_isAlreadyBuilt); }

void Barricade::StartDeployment() {
  if (engine::Animator* anim = _anim.Get()) anim->SetBool(LOWER, true);
  // Must come before UpdateUpgradeVisuals, which passes the health to this tower and skips it
  // while the reference is empty.
  _tower.Reset(GetComponent<Tower>());
  UpdateUpgradeVisuals();
  if (const Player* soldier = BattleLink::CurrentSoldier()) {
    const glm::vec3 look = soldier->LookDirection();
    engine::Transform& self = GetTransform();
    // Dropping y keeps the wall upright when the soldier looks up or down. A look with no ground
    // part gives zero, and the wall then keeps its rotation.
    const glm::vec3 facing = NormalizedOrZero(glm::vec3(look.x, 0, look.z));
    if (facing != glm::vec3(0)) self.SetRotation(engine::Transform::LookRotation(facing));
    self.SetPosition(ClearOfTheBase(soldier->GetTransform().Position() + PLACE_DISTANCE * look +
                                    glm::vec3(0, PLACE_HEIGHT, 0)));
  }
  engine::GameObject* teleport = nullptr;
  // Made as a child of this wall, so it stays with the wall wherever that stands.
  if (const engine::GameObject* effect = _teleportFX.Get()) teleport = &engine::Instantiate(*effect, &GetTransform());
  DestroyEntityIfAtLimit();
  if (teleport) engine::Destroy(*teleport, TELEPORT_SECONDS);
}

// A soldier facing the base from close by would put the wall into it: the
// wall goes out from the base until the two cannot touch, however it is turned.
glm::vec3 Barricade::ClearOfTheBase(glm::vec3 spot) const {
  const TowerDefenseManager* director = TowerDefenseManager::Instance();
  const Tower* base = director ? director->Tower() : nullptr;
  if (!base) return spot;
  const engine::Transform& at = base->GetTransform();
  // The least distance between the two centres: reaches of 3 and 2 give 5 plus BASE_GAP.
  const float clearance = GroundReach(at.GetGameObject()) + GroundReach(GetGameObject()) + BASE_GAP;
  // The last argument points from the base to the spot. With the base at the origin, a spot at (1,
  // 0, 0) and a clearance of 6, the wall moves to (6, 0, 0).
  return KeptClearOf(spot, at.Position(), clearance, spot - at.Position());
}

// One special is enough to switch on both the electric effect and its damage area. An upgrade
// heard before StartDeployment finds no tower to update, but StartDeployment calls this again once
// it has one.
void Barricade::UpdateUpgradeVisuals() {
  const bool electrified = CurrSpecial > 0;
  SetShown(_electricEffect, electrified);
  SetShown(_electricDamageArea, electrified);
  if (Tower* tower = _tower.Get()) tower->UpdateHealth(static_cast<float>(CurrHealth));
}

void Barricade::DestroyEntityIfAtLimit() {
  Barricade* oldest = Entities().TakeOldestIfAtLimit(CurrInventoryCount);
  if (!oldest) return;
  if (const engine::GameObject* effect = _teleportFX.Get()) {
    // Placed at the old wall's position without a parent, so it does not depend on the wall that
    // is about to go.
    engine::GameObject& teleport =
        engine::Instantiate(*effect, oldest->GetTransform().Position(), glm::quat(1, 0, 0, 0));
    engine::Destroy(teleport, TELEPORT_SECONDS);
  }
  // The wall stays for TELEPORT_SECONDS, as long as the effect does, so both vanish together.
  engine::Destroy(oldest->GetGameObject(), TELEPORT_SECONDS);
}

void Barricade::OnSkillDeployed() {
  UpdateCooldownTime();
  // Joining only now, after the limit check in StartDeployment, keeps a new wall from retiring
  // itself.
  Entities().Enqueue(*this);
}

void Barricade::OnSkillUpgradedHandler(StratagemType upgradedType) {
  Skill::OnSkillUpgradedHandler(upgradedType);
  UpdateUpgradeVisuals();
}

// Only an object that itself carries a Player counts, so other characters leave the wall up.
bool Barricade::IsSoldier(const engine::Collider& other) { return other.GetGameObject().GetComponent<Player>() != nullptr; }

void Barricade::OnTriggerEnter(engine::Collider& other) {
  if (!IsSoldier(other)) return;
  LowerForSoldier(true);
  // Entering again while the flag is set lowers the wall as usual but does not restart the timer,
  // so the flag clears GOING_DOWN_SECONDS after the entry that set it.
  if (_isGoingDown) return;
  _isGoingDown = true;
  Invoke(CLEAR_GOING_DOWN, GOING_DOWN_SECONDS, [this] { _isGoingDown = false; });
}

void Barricade::OnTriggerExit(engine::Collider& other) {
  if (IsSoldier(other)) LowerForSoldier(false);
}

// The collider switches at once, without waiting for the animation, so the soldier is not held up
// by a wall still sinking.
void Barricade::LowerForSoldier(bool down) {
  _isPlayerInside = down;
  if (engine::Animator* anim = _anim.Get()) anim->SetBool(DOWN, down);
  if (engine::Collider* wall = _wallCollider.Get()) wall->SetEnabled(!down);
}

// The battle's queue of these is made with the pool, not at the first call-in.
void Barricade::MakeRoom() { Entities(); }

// _tower is left out, since StartDeployment looks it up on the wall itself.
void Barricade::Reflect(engine::Reflector& r) {
  Skill::Reflect(r);
  r.Field("_anim", _anim);
  r.Field("_spawnSmoke", _spawnSmoke);
  r.Field("_isAlreadyBuilt", _isAlreadyBuilt);
  r.Field("_electricEffect", _electricEffect);
  r.Field("_electricDamageArea", _electricDamageArea);
  r.Field("_teleportFX", _teleportFX);
  r.Field("_wallCollider", _wallCollider);
}

}  // namespace game
