/*
 * Keeps the list of enabled particle systems and steps them in the order they joined, while
 * letting them join or leave during the loop.
 */
#include "engine/media/Particles.h"

#include <algorithm>

#include "engine/media/ParticleSystem.h"

namespace engine {

void Particles::Add(ParticleSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void Particles::Remove(ParticleSystem& system) {
  auto found = std::find(systems_.begin(), systems_.end(), &system);
  if (found == systems_.end()) return;
  if (stepping_) {
    *found = nullptr;
  } else {
    systems_.erase(found);
  }
}

size_t Particles::SystemCount() const {
  return static_cast<size_t>(std::count_if(systems_.begin(), systems_.end(), [](auto* s) { return s != nullptr; }));
}

void Particles::FixedStep(float step) {
  stepping_ = true;
  // Walked by index up to a count taken beforehand: an Add inside Simulate may reallocate the
  // vector, which would invalidate iterators.
  const size_t count = systems_.size();
  for (size_t i = 0; i < count; ++i) {
    if (systems_[i]) systems_[i]->Simulate(step);
  }
  stepping_ = false;
  std::erase(systems_, nullptr);
}

}  // namespace engine
