#pragma once

#include <cmath>
#include <random>
#include <vector>

#include <glm/glm.hpp>

// The crowd frame both versions run: agents placed at random in a square,
// each steering towards a target circling the centre, each with a body and
// a trigger sensor, and a fixed number of overlap queries a frame.
namespace crowd {

constexpr float kSquare = 100;  // metres, centred on the origin
constexpr float kBodyRadius = 0.5f;
constexpr float kSensorRadius = 1.0f;
constexpr float kTargetRadius = 20;
constexpr float kTargetTurnRate = 0.3f;  // radians per second
constexpr float kAcceleration = 8;
constexpr float kTopSpeed = 3.5f;
constexpr float kAngularDrag = 0.05f;
constexpr float kFriction = 0.2f;
constexpr int kQueriesPerFrame = 200;
constexpr float kQueryRadius = 1;
constexpr int kWarmUpFrames = 60;
constexpr double kFrameSeconds = 1.0 / 60;
constexpr float kFixedStep = 0.02f;

inline glm::vec2 TargetAt(double seconds) {
  const float angle = kTargetTurnRate * static_cast<float>(seconds);
  return {kTargetRadius * std::cos(angle), kTargetRadius * std::sin(angle)};
}

inline std::vector<glm::vec2> Placements(size_t count) {
  std::mt19937 random(20240611);
  std::uniform_real_distribution<float> across(-kSquare / 2, kSquare / 2);
  std::vector<glm::vec2> placed(count);
  for (auto& p : placed) p = {across(random), across(random)};
  return placed;
}

// The change of velocity an agent asks for this step: towards the target
// at top speed, no faster than the acceleration allows.
inline glm::vec2 SteeringAcceleration(const glm::vec2& position, const glm::vec2& velocity, const glm::vec2& target) {
  const glm::vec2 toTarget = target - position;
  const float distance = glm::length(toTarget);
  const glm::vec2 desired = distance > 1e-3f ? toTarget * (kTopSpeed / distance) : glm::vec2(0);
  glm::vec2 acceleration = (desired - velocity) / kFixedStep;
  const float size = glm::length(acceleration);
  if (size > kAcceleration) acceleration *= kAcceleration / size;
  return acceleration;
}

// Which agent the n-th query of a frame is centred on.
inline size_t QueryAgent(int query, size_t agents) { return (static_cast<size_t>(query) * 7919) % agents; }

}  // namespace crowd
