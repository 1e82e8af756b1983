#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/core/World.h"

namespace engine {
class FloatingJoystick;
class RectTransform;
}  // namespace engine

namespace sim {

// Touches the screen the way a thumb would, through the world's input queue:
// one finger holds the floating joystick, another taps buttons.
class TouchDriver {
 public:
  static constexpr int32_t kStickFinger = 0;
  static constexpr int32_t kTapFinger = 1;

  explicit TouchDriver(engine::World& world) : world_(world) {}

  // Pushes the stick toward `direction` (screen axes, length up to 1 for a
  // full push); a zero direction lifts the finger, so the soldier stands.
  void Steer(const engine::FloatingJoystick& joystick, glm::vec2 direction);
  // Presses and releases at the middle of `target`, a click in the next frame.
  void Tap(const engine::RectTransform& target);
  // The next frame starts from a fresh scene: no finger is down.
  void Reset() { stickCentre_.reset(); }

 private:
  void Push(engine::InputEventType type, int32_t finger, glm::vec2 position);

  engine::World& world_;
  std::optional<glm::vec2> stickCentre_;  // where the stick finger landed
};

}  // namespace sim
