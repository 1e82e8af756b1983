/*
 * Makes the creature components and their list asset known to the engine's shared type registry,
 * in one call per type.
 */
#include "game/enemies/EnemyTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/enemies/Cave.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyAlertCall.h"
#include "game/enemies/EnemyColliderRanged.h"
#include "game/enemies/EnemyContainer.h"
#include "game/enemies/EnemyListSO.h"
#include "game/enemies/EnemySpitSight.h"

namespace game {

void RegisterEnemyTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Instance();
  types.RegisterComponent<Cave>();
  types.RegisterComponent<Enemy>();
  types.RegisterComponent<EnemyAlertCall>();
  types.RegisterComponent<EnemyColliderRanged>();
  types.RegisterComponent<EnemyContainer>();
  types.RegisterComponent<EnemySpitSight>();
  // EnemyListSO derives from DataAsset, not Component, so it takes the asset call.
  types.RegisterAsset<EnemyListSO>();
}

}  // namespace game
