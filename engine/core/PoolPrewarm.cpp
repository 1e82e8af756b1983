/*
 * Tops up the World's pool when the component awakes, making for each entry just the copies the
 * pool lacks; OnLoaded rejects entries with no template or a negative count.
 */
#include "engine/core/PoolPrewarm.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {

void PoolPrewarm::Awake() {
  World& world = World::Current();
  for (const Entry& entry : _copies) {
    const GameObject* original = entry.copyOf.Get();
    const size_t wanted = static_cast<size_t>(entry.count);
    // A missing original counts as fully stocked, so it is not dereferenced below. With 20 wanted
    // and 5 pooled, 15 are made.
    const size_t kept = original ? world.PooledCount(*original) : wanted;
    if (kept < wanted) world.Prewarm(*original, wanted - kept);
  }
}

void PoolPrewarm::OnLoaded() {
  for (const Entry& entry : _copies) {
    if (!entry.copyOf) throw std::invalid_argument("_copies: expected a template name in each entry");
    if (entry.count < 0) throw std::invalid_argument("_copies: expected a count of 0 or more for " + entry.copyOf.Name());
  }
}

void PoolPrewarm::Entry::Reflect(Reflector& r) {
  r.Field("copyOf", copyOf);
  r.Field("count", count);
}

void PoolPrewarm::Reflect(Reflector& r) { r.Field("_copies", _copies); }

}  // namespace engine
