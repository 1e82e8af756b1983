/*
 * Enters the tutorial's container and canvas managers in the shared type registry; registering by
 * template needs both full class definitions, hence the two headers.
 */
#include "game/tutorial/TutorialTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/tutorial/TutorialCanvasManager.h"
#include "game/tutorial/TutorialContainerManager.h"

namespace game {

void RegisterTutorialTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Instance();
  types.RegisterComponent<TutorialContainerManager>();
  types.RegisterComponent<TutorialCanvasManager>();
}

}  // namespace game
