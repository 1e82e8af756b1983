/*
 * Looks up a creature's template by scanning the reflected list in order.
 */
#include "game/enemies/EnemyListSO.h"

#include "game/enemies/Enemy.h"

namespace game {

const Enemy* EnemyListSO::GetEnemyByType(EnemyType enemyType) const {
  for (const engine::Template<Enemy>& entry : _list) {
    // An empty slot is skipped before its type is read.
    if (entry && entry->EnemyType() == enemyType) return entry.Get();
  }
  return nullptr;
}

void EnemyListSO::Reflect(engine::Reflector& r) { r.Field("_list", _list); }

}  // namespace game
