/*
 * Turns the events queued on the current World into one frame's view of the input. BeginFrame
 * takes over the queue and replays it in order; the getters then read the result until the next
 * BeginFrame. Held keys carry over between frames, while presses and releases start empty.
 */
#include "engine/core/Input.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {
bool Contains(const std::vector<Key>& keys, Key key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }
}  // namespace

Input::State& Input::Mutable() { return World::Current().input_; }

void Input::BeginFrame() {
  State& s = Mutable();
  s.frame.clear();
  // Clearing first hands an empty list back to the queue with its room kept.
  s.frame.swap(s.queued);
  s.pressed.clear();
  s.released.clear();
  for (const InputEvent& event : s.frame) {
    // A repeated KeyDown for a held key is no new press. Down and up within one frame leave the
    // key in both pressed and released, but not held.
    if (event.type == InputEventType::KeyDown && !Contains(s.held, event.key)) {
      s.held.push_back(event.key);
      s.pressed.push_back(event.key);
    } else if (event.type == InputEventType::KeyUp && Contains(s.held, event.key)) {
      std::erase(s.held, event.key);
      s.released.push_back(event.key);
    } else if (event.type == InputEventType::FocusLost) {
      // The window that lost the focus will not hear these keys go up.
      s.released.insert(s.released.end(), s.held.begin(), s.held.end());
      // With nothing held, a late KeyUp cannot report a second release.
      s.held.clear();
    }
  }
}

const std::vector<InputEvent>& Input::Events() { return Mutable().frame; }
bool Input::GetKey(Key key) { return Contains(Mutable().held, key); }
bool Input::GetKeyDown(Key key) { return Contains(Mutable().pressed, key); }
bool Input::GetKeyUp(Key key) { return Contains(Mutable().released, key); }

bool Input::TakeKeyDown(Key key) {
  std::vector<Key>& pressed = Mutable().pressed;
  const auto found = std::find(pressed.begin(), pressed.end(), key);
  if (found == pressed.end()) return false;
  pressed.erase(found);
  return true;
}

bool Input::FocusLost() {
  const std::vector<InputEvent>& events = Mutable().frame;
  return std::any_of(events.begin(), events.end(),
                     [](const InputEvent& event) { return event.type == InputEventType::FocusLost; });
}

}  // namespace engine
