#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/OrderedSet.h"

namespace game {

class Enemy;

// Counts the living creatures of one nest, up to a capacity. Members join
// through Enemy::SetEnemyGroup and leave when they die; the group only counts
// them and never reaches into them.
class EnemyGroup {
 public:
  static constexpr int32_t DEFAULT_MAX_SIZE = 100;

  EnemyGroup() = default;
  explicit EnemyGroup(int32_t maxSize) : _maxSize(maxSize) { _enemies.reserve(static_cast<size_t>(std::max(maxSize, 0))); }

  // Ignored once the group is full.
  void AddEnemy(Enemy* enemy);
  void RemoveEnemy(Enemy* enemy) { _enemies.erase(enemy); }
  bool IsFull() const { return GetNumberOfEnemies() >= _maxSize; }
  bool IsEmpty() const { return _enemies.empty(); }
  int32_t GetNumberOfEnemies() const { return static_cast<int32_t>(_enemies.size()); }
  int32_t MaxSize() const { return _maxSize; }
  // Lowering the capacity removes no member.
  void SetMaxNumberOfEnemies(int32_t maxNumberOfEnemies) { _maxSize = maxNumberOfEnemies; }

 private:
  engine::OrderedSet<Enemy*> _enemies;
  int32_t _maxSize = DEFAULT_MAX_SIZE;
};

}  // namespace game
