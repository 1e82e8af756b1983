#pragma once

#include <cstdint>

#include <glm/glm.hpp>

namespace engine {

// The current World's seeded random numbers (xoshiro128**), the same
// sequence on every platform for the same seed. A new World starts at seed 0.
class Random {
 public:
  static void InitState(uint64_t seed);
  static uint32_t NextUInt();
  // In [0, 1], both ends included.
  static float Value();
  // In [min, max], both ends included.
  static float Range(float min, float max);
  // In [min, max): the maximum is never returned (min when max <= min).
  static int32_t Range(int32_t min, int32_t max);
  static glm::vec3 InsideUnitSphere();
  static glm::vec2 InsideUnitCircle();

 private:
  friend class World;
  struct State {
    uint32_t words[4] = {};
  };
  static State& Mutable();
};

}  // namespace engine
