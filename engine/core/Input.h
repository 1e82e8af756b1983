#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

enum class Key : int32_t {
  None, Return, Escape, Space, Up, Down, Left, Right, W, A, S, D, Num1, Num2, Num3, Num4, F1, F2, P, R, M, F
};
// The last key, for readers of recorded numbers.
constexpr Key kLastKey = Key::F;

// FocusLost: the window lost the keyboard focus, was hidden or the app went
// to the background; the game may want to stand still until the player is back.
// Scroll: a mouse wheel turned over `position`, by `scroll` notches (positive away from the user).
enum class InputEventType : int32_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, FocusLost, Scroll };

// One touch, mouse or key event; pointer positions are screen pixels with
// the origin at the bottom left.
struct InputEvent {
  InputEventType type = InputEventType::PointerDown;
  int32_t pointerId = 0;
  glm::vec2 position{0};
  Key key = Key::None;
  float scroll = 0;
};

// What the input of the current World looked like this frame: the events
// that arrived before it and the keys held. Filled at the start of each
// frame from the world's queue.
class Input {
 public:
  static const std::vector<InputEvent>& Events();
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  // Like GetKeyDown, but the press is used up: later readers this frame see
  // none, so one key press closes one screen, not the one beneath it too.
  static bool TakeKeyDown(Key key);
  // The window lost the focus or the app went to the background since the last frame.
  static bool FocusLost();

 private:
  friend class World;
  struct State {
    // A frame's events go back and forth between the two lists, which keep
    // room for a busy frame's worth.
    static constexpr size_t kEventRoom = 32;
    State() {
      queued.reserve(kEventRoom);
      frame.reserve(kEventRoom);
    }
    std::vector<InputEvent> queued;
    std::vector<InputEvent> frame;
    std::vector<Key> held, pressed, released;
  };
  static State& Mutable();
  static void BeginFrame();
};

}  // namespace engine
