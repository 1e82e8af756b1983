#pragma once

#include <glm/glm.hpp>

namespace engine {

// One live particle, in its system's simulation space. Plain data: a system
// keeps its particles in one array.
struct Particle {
  glm::vec3 position{0};
  glm::vec3 velocity{0};
  float age = 0;
  float lifetime = 1;
  float startSize = 1;
  glm::vec4 startColor{1};
  float size = 1;        // now: the start size times size over lifetime
  glm::vec4 color{1};    // now: the start colour times colour over lifetime
  bool hasHit = false;   // a particle reports one hit at most

  // 0 at birth, 1 at death.
  float NormalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

}  // namespace engine
