#pragma once

#include <glm/glm.hpp>

namespace engine {
class GameObject;
}

namespace game {

// How far from its centre an object's solid boxes reach on the ground, in
// metres: the radius of a circle round everything that blocks.
float GroundReach(const engine::GameObject& object);

// `spot` moved straight away from `centre` until it lies `clearance` from
// it on the ground; a spot already that far stays. A spot on the centre
// itself goes along `fallback`.
glm::vec3 KeptClearOf(glm::vec3 spot, glm::vec3 centre, float clearance, glm::vec3 fallback);

}  // namespace game
