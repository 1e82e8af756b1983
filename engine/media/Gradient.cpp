/*
 * Mixes the two keys that Bracket returns for a time. The keys must be in time order, so the
 * constructor and Reflect both sort them.
 */
#include "engine/media/Gradient.h"

#include "engine/media/TimedKeys.h"

namespace engine {

void GradientKey::Reflect(Reflector& r) {
  r.Field("time", time);
  r.Field("color", color);
}

Gradient::Gradient(std::vector<GradientKey> keys) : keys_(std::move(keys)) { SortByTime(keys_); }

glm::vec4 Gradient::Evaluate(float time) const {
  if (keys_.empty()) return glm::vec4(1);
  const auto [keys, s] = Bracket(keys_, time);
  return glm::mix(keys.first->color, keys.second->color, s);
}

void Gradient::Reflect(Reflector& r) {
  r.Field("keys", keys_);
  SortByTime(keys_);
}

}  // namespace engine
