#pragma once

#include "engine/audio/AudioTypes.h"
#include "engine/data/DataTypes.h"
#include "engine/media/MediaTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "game/GameModule.h"

// Every type the shipped data names, for tests that load it.
inline void RegisterShippedTypes() {
  engine::RegisterDataTypes();
  engine::RegisterAudioTypes();
  engine::RegisterPhysicsTypes();
  engine::RegisterMediaTypes();
  engine::RegisterUiTypes();
  game::RegisterGameTypes();
}
