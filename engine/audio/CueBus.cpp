/*
 * Hands a cue to the current world's bus, dropping it when there is none.
 */
#include "engine/audio/CueBus.h"

#include "engine/core/World.h"

namespace engine {

void RaiseCue(const GameObject& source, std::string_view moment) {
  if (!World::Exists()) return;
  CueBus* bus = World::Current().FindSubsystem<CueBus>();
  if (bus) bus->raised.Invoke(source, moment);
}

}  // namespace engine
