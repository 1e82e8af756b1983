#pragma once

#include <glm/glm.hpp>

namespace game {

// Whatever aims a gun that the soldier does not carry (a sentry): the gun
// pushes each bullet along its mount's current look direction.
class GunMount {
 public:
  virtual ~GunMount() = default;
  virtual glm::vec3 LookDirection() const = 0;
};

}  // namespace game
