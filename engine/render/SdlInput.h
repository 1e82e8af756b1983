#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <SDL_events.h>
#include <glm/glm.hpp>

#include "engine/core/Input.h"

namespace engine {

// Turns SDL's touch, mouse and key events into the engine's input events.
// Positions become drawable pixels with the origin at the bottom left. The
// mouse is pointer 0 and moves only while a button is held (a finger that
// hovers does not exist); each finger gets the lowest free id from 1 up, so
// the joystick and a button can be held at once. Key repeats are dropped.
class SdlInput {
 public:
  // `windowSize` in points (what mouse events measure), `drawableSize` in pixels.
  std::optional<InputEvent> Translate(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);

  // Positions count from the game's lower left corner in the window.
  void SetGameOffset(glm::ivec2 offset) { gameOffset_ = offset; }

  static Key KeyOf(SDL_Keycode key);

 private:
  // The event with positions in the window's drawable pixels.
  std::optional<InputEvent> FromWindow(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize);
  int32_t FingerId(SDL_FingerID finger, bool pressing);
  InputEvent LoseFocus();

  std::map<SDL_FingerID, int32_t> fingers_;
  bool mouseHeld_ = false;
  glm::ivec2 gameOffset_{0};
};

}  // namespace engine
