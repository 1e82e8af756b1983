/*
 * Registers the mission components with the engine's shared type registry, one call per class. It
 * must run before data that uses these classes is loaded, because the loader knows them through
 * this registration.
 */
#include "game/missions/MissionTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/missions/BlinkingController.h"
#include "game/missions/ExitController.h"
#include "game/missions/GemCollectionController.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/ListComponent.h"
#include "game/missions/MissionController.h"
#include "game/missions/ObjectiveController.h"
#include "game/missions/SateliteProtectionController.h"
#include "game/missions/TriggerController.h"

namespace game {

void RegisterMissionTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Instance();
  // The class is given only as a template argument, so its full header has to be included above. A
  // new mission component needs both its include and a line here.
  types.RegisterComponent<ObjectiveController>();
  types.RegisterComponent<MissionController>();
  types.RegisterComponent<LevelController>();
  types.RegisterComponent<LevelManager>();
  types.RegisterComponent<TriggerController>();
  types.RegisterComponent<ListComponent>();
  types.RegisterComponent<ExitController>();
  types.RegisterComponent<GemCollectionController>();
  types.RegisterComponent<SateliteProtectionController>();
  types.RegisterComponent<BlinkingController>();
}

}  // namespace game
