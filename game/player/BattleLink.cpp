#include "game/player/BattleLink.h"

namespace game {

engine::Ref<BattleLink>& BattleLink::Slot() {
  static engine::Ref<BattleLink> current;
  return current;
}

void BattleLink::Register(BattleLink& link) { Slot().Reset(&link); }

BattleLink* BattleLink::Current() { return Slot().Get(); }

}  // namespace game
