/*
 * Adds members while there is room; a capacity of zero admits none.
 */
#include "game/enemies/EnemyGroup.h"

namespace game {

void EnemyGroup::AddEnemy(Enemy* enemy) {
  if (!IsFull()) _enemies.insert(enemy);
}

}  // namespace game
