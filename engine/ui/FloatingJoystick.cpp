/*
 * Turns one finger's drag into a stick vector, with the keys as a fallback. A press claims the
 * stick by storing its pointer id and centre, Follow then updates the vector and the knob, and
 * Release returns all of it to rest. Events from other pointers are ignored until then.
 */
#include "engine/ui/FloatingJoystick.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// Keys count whenever the stick reads zero, which includes a finger resting inside the dead zone.
glm::vec2 FloatingJoystick::Direction() const { return stick_ != glm::vec2(0) ? stick_ : KeyDirection(); }

void FloatingJoystick::SetBackground(RectTransform* background) {
  background_.Reset(background);
  // Puts a newly assigned part in its resting state, unless a finger is holding the stick.
  if (!IsHeld()) Release();
}

void FloatingJoystick::SetHandle(RectTransform* handle) {
  handle_.Reset(handle);
  if (!IsHeld()) Release();
}

bool FloatingJoystick::IsHitBy(glm::vec2 screenPoint) const {
  const auto* area = GetComponent<RectTransform>();
  return area && area->ContainsWorldPoint(screenPoint);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& event) {
  if (IsHeld()) return;  // a second finger in the area does not take the stick over
  pointerId_ = event.pointerId;
  centre_ = event.position;
  if (RectTransform* background = background_.Get()) {
    // Only x and y move to the finger; the ring keeps its depth.
    background->GetTransform().SetPosition({centre_, background->GetTransform().Position().z});
    background->GetGameObject().SetActive(true);
  }
  Follow(event.position);
}

void FloatingJoystick::OnDrag(const PointerEventData& event) {
  if (event.pointerId == pointerId_) Follow(event.position);
}

void FloatingJoystick::OnPointerUp(const PointerEventData& event) {
  if (event.pointerId == pointerId_) Release();
}

glm::vec2 FloatingJoystick::KeyDirection() const {
  auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
  // Opposite keys cancel out to 0.
  const glm::vec2 keys(held(Key::Right, Key::D) - held(Key::Left, Key::A), held(Key::Up, Key::W) - held(Key::Down, Key::S));
  // Two keys at once push a diagonal, no faster than one key.
  const float length = glm::length(keys);
  // Right and Up together give (1, 1), which becomes about (0.707, 0.707). With no key held the
  // length is 0 and the division is skipped.
  return length > 1 ? keys / length : keys;
}

float FloatingJoystick::RadiusPixels() const {
  const RectTransform* background = background_.Get();
  if (!background) return 0;
  const auto corners = background->WorldCorners();
  // Half the distance between these two corners, times the range: 200 pixels apart at range 1
  // gives a radius of 100.
  return glm::length(glm::vec2(corners[3] - corners[0])) * 0.5f * handleRange_;
}

void FloatingJoystick::Follow(glm::vec2 screenPoint) {
  const float radius = RadiusPixels();
  glm::vec2 offset = screenPoint - centre_;
  const float distance = glm::length(offset);
  // With a radius of 100, a finger 150 away leaves the knob at 100 and the stick at length 1. With
  // no background the radius is 0, so the offset shrinks to zero.
  if (distance > radius) offset *= radius / distance;  // the knob stays on the rim
  const glm::vec2 stick = radius > 0 ? offset / radius : glm::vec2(0);
  // The rest of the range is not rescaled: at the default 0.1, a length of 0.09 reads 0 and 0.11
  // stays 0.11. The knob still shows the small offset.
  stick_ = glm::length(stick) < deadZone_ ? glm::vec2(0) : stick;
  if (RectTransform* handle = handle_.Get()) {
    handle->GetTransform().SetPosition({centre_ + offset, handle->GetTransform().Position().z});
  }
}

void FloatingJoystick::Release() {
  pointerId_ = -1;
  stick_ = glm::vec2(0);
  if (RectTransform* handle = handle_.Get()) handle->SetAnchoredPosition(glm::vec2(0));
  if (RectTransform* background = background_.Get()) background->GetGameObject().SetActive(false);
}

void FloatingJoystick::Reflect(Reflector& r) {
  r.Field("background", background_);
  r.Field("handle", handle_);
  r.Field("handleRange", handleRange_);
  r.Field("deadZone", deadZone_);
}

}  // namespace engine
