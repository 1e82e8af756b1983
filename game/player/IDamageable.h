#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "game/player/CharacterType.h"

namespace game {

// The one way anything in a battle is hurt. A source passes its own side, so
// a target can refuse damage from its friends; `direction` is the way the hit
// travels, for knock-back and death effects. True when the damage was taken.
class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual bool TakeDamage(int32_t amount, CharacterType from, std::optional<glm::vec3> direction,
                          bool isFireDamage) = 0;
};

}  // namespace game
