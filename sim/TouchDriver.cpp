/*
 * Plays a thumb on the joystick and a tapping finger by pushing pointer events into the world's
 * input. Steer keeps the stick's touch down across calls, with stickCentre_ set for as long as it
 * is held.
 */
#include "sim/TouchDriver.h"

#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/RectTransform.h"

namespace sim {

void TouchDriver::Push(engine::InputEventType type, int32_t finger, glm::vec2 position) {
  engine::InputEvent event;
  event.type = type;
  event.pointerId = finger;
  event.position = position;
  world_.PushInput(event);
}

void TouchDriver::Steer(const engine::FloatingJoystick& joystick, glm::vec2 direction) {
  // Almost no direction means letting go; the release is sent only if the stick was held.
  if (glm::length(direction) < 1e-3f) {
    if (stickCentre_) Push(engine::InputEventType::PointerUp, kStickFinger, *stickCentre_);
    stickCentre_.reset();
    return;
  }
  const engine::RectTransform* area = joystick.GetGameObject().GetComponent<engine::RectTransform>();
  const engine::RectTransform* ring = joystick.Background();
  if (!area || !ring) return;
  if (!stickCentre_) {
    stickCentre_ = glm::vec2(area->WorldCenter());
    Push(engine::InputEventType::PointerDown, kStickFinger, *stickCentre_);
  }
  const auto corners = ring->WorldCorners();
  // Half the ring's width times the handle range is full tilt. At a radius of 100, a direction of
  // (0.5, 0) moves the finger 50 to the right; longer than 1 is cut to 1.
  const float radius = (corners[2].x - corners[0].x) * 0.5f * joystick.HandleRange();
  if (glm::length(direction) > 1) direction = glm::normalize(direction);
  Push(engine::InputEventType::PointerMove, kStickFinger, *stickCentre_ + direction * radius);
}

// Down and up go out in the same call, and stickCentre_ is untouched, so steering carries on
// across a tap.
void TouchDriver::Tap(const engine::RectTransform& target) {
  const glm::vec2 centre(target.WorldCenter());
  Push(engine::InputEventType::PointerDown, kTapFinger, centre);
  Push(engine::InputEventType::PointerUp, kTapFinger, centre);
}

}  // namespace sim
