/*
 * Ground-plane geometry for keeping a placed object off another: one function measures an object's
 * blocking radius, the other pushes a spot out to a given distance. Height plays no part in either
 * distance.
 */
#include "game/stratagems/GroundFootprint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"

namespace game {

float GroundReach(const engine::GameObject& object) {
  const glm::vec3 scale = glm::abs(object.GetTransform().LossyScale());
  float reach = 0;
  for (const engine::BoxCollider* box : object.GetComponents<engine::BoxCollider>()) {
    if (box->IsTrigger()) continue;
    const glm::vec2 centre(box->Center().x * scale.x, box->Center().z * scale.z);
    const glm::vec2 half(box->Size().x * scale.x * 0.5f, box->Size().z * scale.z * 0.5f);
    // Centre offset plus half diagonal covers the box at any turn about the vertical: offset 1
    // with halves 0.3 and 0.4 gives 1.5.
    reach = std::max(reach, glm::length(centre) + glm::length(half));
  }
  return reach;
}

glm::vec3 KeptClearOf(glm::vec3 spot, glm::vec3 centre, float clearance, glm::vec3 fallback) {
  glm::vec2 away(spot.x - centre.x, spot.z - centre.z);
  const float distance = glm::length(away);
  if (distance >= clearance) return spot;
  // Dividing by a near-zero distance would give a meaningless direction.
  if (distance > 1e-4f) {
    away /= distance;
  } else {
    const glm::vec2 along(fallback.x, fallback.z);
    away = glm::length(along) > 1e-4f ? glm::normalize(along) : glm::vec2(0, 1);
  }
  return {centre.x + away.x * clearance, spot.y, centre.z + away.y * clearance};
}

}  // namespace game
