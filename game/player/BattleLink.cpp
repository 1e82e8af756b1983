/*
 * Finds the soldier's Player through the current battle, giving nullptr when the battle, its
 * soldier or that component is missing.
 */
#include "game/player/BattleLink.h"

#include "game/common/DefenceBattleLink.h"
#include "game/player/Player.h"

namespace game {

Player* BattleLink::CurrentSoldier() {
  const DefenceBattleLink* battle = DefenceBattleLink::Current();
  CharacterBase* soldier = battle ? battle->Soldier() : nullptr;
  return soldier ? soldier->GetComponent<Player>() : nullptr;
}

}  // namespace game
