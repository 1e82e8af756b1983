/*
 * Hands the component and asset types of the waves and the base to the type registry in one call.
 */
#include "game/defence/DefenceTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/defence/ShieldController.h"
#include "game/defence/DamagableByEnemy.h"
#include "game/defence/LevelWaveController.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/defence/Wave.h"
#include "game/defence/WaveTable.h"
#include "game/defence/pointToBase.h"
#include "game/defence/positionWave.h"

namespace game {

void RegisterDefenceTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Instance();
  types.RegisterComponent<DamagableByEnemy>();
  types.RegisterComponent<ShieldController>();
  types.RegisterComponent<LevelWaveController>();
  types.RegisterComponent<Tower>();
  types.RegisterComponent<TowerDefenseManager>();
  types.RegisterComponent<Wave>();
  types.RegisterComponent<pointToBase>();
  types.RegisterComponent<positionWave>();
  // The wave table goes in as an asset because it is data that LevelWaveController refers to
  // through an Asset field, not a component attached to an object.
  types.RegisterAsset<WaveTable>();
}

}  // namespace game
