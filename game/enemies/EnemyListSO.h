#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/enemies/EnemyType.h"

namespace game {

class Enemy;

// Maps a kind of creature to its template.
class EnemyListSO final : public engine::DataAsset {
  ENGINE_ASSET(EnemyListSO)

 public:
  const std::vector<engine::Template<Enemy>>& List() const { return _list; }
  // The first template of that kind, or nullptr.
  const Enemy* GetEnemyByType(EnemyType enemyType) const;

  void Reflect(engine::Reflector& r) override;

 private:
  std::vector<engine::Template<Enemy>> _list;
};

}  // namespace game
