/*
 * Keeps the current deployment in one static slot: Register points it at the latest link, and
 * Current reads it.
 */
#include "game/player/StratagemDeploymentLink.h"

namespace game {

engine::Ref<StratagemDeploymentLink>& StratagemDeploymentLink::Slot() {
  static engine::Ref<StratagemDeploymentLink> current;
  return current;
}

void StratagemDeploymentLink::Register(StratagemDeploymentLink& link) { Slot().Reset(&link); }

StratagemDeploymentLink* StratagemDeploymentLink::Current() { return Slot().Get(); }

}  // namespace game
