#include "game/player/BattleLink.h"

#include "game/defence/DefenceBattleLink.h"
#include "game/player/Player.h"

namespace game {

engine::Ref<BattleLink>& BattleLink::Slot() {
  static engine::Ref<BattleLink> current;
  return current;
}

void BattleLink::Register(BattleLink& link) { Slot().Reset(&link); }

BattleLink* BattleLink::Current() { return Slot().Get(); }

Player* BattleLink::CurrentSoldier() {
  const DefenceBattleLink* battle = DefenceBattleLink::Current();
  CharacterBase* soldier = battle ? battle->Soldier() : nullptr;
  return soldier ? soldier->GetComponent<Player>() : nullptr;
}

}  // namespace game
