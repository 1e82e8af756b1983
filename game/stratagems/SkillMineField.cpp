/*
 * Throws a ring of mines from the soldier's feet once deployed and remembers them for later
 * upgrades. Radius and Special must be derived before the throw, because each mine is given both
 * as it is made.
 */
#include "game/stratagems/SkillMineField.h"

#include "game/player/BattleLink.h"
#include "game/player/Player.h"
#include "game/stratagems/StratagemMine.h"

namespace game {

void SkillMineField::OnSkillDeployed() {
  Skill::OnSkillDeployed();
  ThrowMines();
}

void SkillMineField::ThrowMines() {
  // Forgets the previous throw without destroying its mines; they stay but get no more upgrades
  // from here.
  mines.clear();
  const StratagemMine* prototype = _minePrefab.Get();
  const Player* soldier = BattleLink::CurrentSoldier();
  if (!prototype || !soldier) return;
  const glm::vec3 feet = soldier->GetTransform().Position();
  // Lying flat: the mine's template stands its parts up again.
  const glm::quat flat = engine::Transform::FromEuler({-90, 0, 0});
  for (const glm::vec3& direction : THROW_DIRECTIONS) {
    StratagemMine& mine = engine::Instantiate(*prototype, feet, flat);
    // The mine gets its stats before it is set moving.
    mine.UpgradeMine(CurrRadius, CurrSpecial);
    mines.emplace_back(mine);
    mine.ThrowMine(direction);
  }
}

void SkillMineField::OnSkillUpgradedHandler(StratagemType upgradedType) {
  // The base handler goes first so that the loop hands out the new values, not the old ones.
  Skill::OnSkillUpgradedHandler(upgradedType);
  for (const engine::Ref<StratagemMine>& mine : mines) {
    if (mine) mine->UpgradeMine(CurrRadius, CurrSpecial);
  }
}

void SkillMineField::UpdateUsedUpgrades() {
  UpdateRadius();
  UpdateDamage();
  UpdateCooldownTime();
  UpdateSpecial();
}

void SkillMineField::MakeRoom() { mines.reserve(THROW_DIRECTIONS.size()); }

void SkillMineField::Reflect(engine::Reflector& r) {
  Skill::Reflect(r);
  r.Field("_minePrefab", _minePrefab);
}

}  // namespace game
