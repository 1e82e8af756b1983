/*
 * Copies the soldier's position once, at start; without a battle or a soldier the object stays
 * where it is.
 */
#include "game/defence/positionWave.h"

#include "game/common/DefenceBattleLink.h"
#include "game/player/CharacterBase.h"

namespace game {

void positionWave::Start() {
  const DefenceBattleLink* battle = DefenceBattleLink::Current();
  if (const CharacterBase* soldier = battle ? battle->Soldier() : nullptr) {
    GetTransform().SetPosition(soldier->GetTransform().Position());
  }
}

}  // namespace game
