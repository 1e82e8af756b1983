/*
 * Empties or drops a world's per-type entries; a dropped slot stays as null and Entry refills it
 * on next use.
 */
#include "engine/core/Registry.h"

namespace engine {

void Registry::ClearCollections() {
  for (Slot& slot : slots_) {
    if (slot.value && slot.kind == Kind::kCollection) slot.value->Clear();
  }
}

void Registry::OnSceneUnloaded() {
  for (Slot& slot : slots_) {
    if (!slot.value || slot.kind == Kind::kLasting || slot.value->Lives()) continue;
    slot.value.reset();
  }
}

}  // namespace engine
