/*
 * Gathers the registration calls of the engine's data, audio, physics, media and UI libraries and
 * of the game behind one function, the game's last.
 */
#include "app/RegisterTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/data/DataTypes.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameModule.h"

namespace app {

void RegisterAllTypes() {
  engine::RegisterDataTypes();
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterMediaTypes();
  engine::RegisterUiTypes();
  game::RegisterGameTypes();
}

}  // namespace app
