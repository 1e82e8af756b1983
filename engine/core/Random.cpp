/*
 * Draws its numbers from four words of state kept in the current World. InitState spreads a 64-bit
 * seed over them, NextUInt steps them, and the other draws scale its result, so an added or
 * dropped draw shifts the later values.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace engine {
namespace {

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Random::State& Random::Mutable() { return World::Current().random_; }

void Random::InitState(uint64_t seed) {
  uint32_t* state = Mutable().words;
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  state[0] = static_cast<uint32_t>(a);
  state[1] = static_cast<uint32_t>(a >> 32);
  state[2] = static_cast<uint32_t>(b);
  state[3] = static_cast<uint32_t>(b >> 32) | 1u;  // never all zero
}

uint32_t Random::NextUInt() {
  uint32_t* state = Mutable().words;
  const uint32_t result = Rotl(state[1] * 5, 7) * 9;
  const uint32_t t = state[1] << 9;
  state[2] ^= state[0];
  state[3] ^= state[1];
  state[1] ^= state[2];
  state[0] ^= state[3];
  state[2] ^= t;
  state[3] = Rotl(state[3], 11);
  return result;
}

// Keeps the top 24 bits, which a float holds exactly; dividing by 2^24 - 1 lets the largest draw
// reach exactly 1.
float Random::Value() { return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

int32_t Random::Range(int32_t min, int32_t max) {
  if (max <= min) return min;
  // Widened to 64 bits because max - min can overflow int32_t. For Range(1, 7) the span is 6, and
  // a draw of 0x80000000 gives 1 + 3 = 4.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int32_t>(min + static_cast<int64_t>((static_cast<uint64_t>(NextUInt()) * span) >> 32));
}

// Redraws until the point of the cube falls in the ball, so the number of draws used varies.
glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

}  // namespace engine
