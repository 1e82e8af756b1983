/*
 * Translates one SDL event at a time into at most one engine event; an empty result means the game
 * has nothing to react to. FromWindow picks the event kind and works in drawable pixels, and
 * Translate then shifts the position to the game's corner. The held fingers and the mouse button
 * are remembered between calls, so events must arrive in order and through the same object. Losing
 * focus clears that memory, which makes later moves and releases of old pointers drop out.
 */
#include "engine/render/SdlInput.h"

#include <algorithm>
#include <utility>

namespace engine {
namespace {

constexpr int32_t kMousePointer = 0;

// Scales points to pixels and flips y, as SDL counts from the top. With an 800x600 window and a
// 1600x1200 drawable, (100, 50) becomes (200, 1100). The lower bound of 1 avoids dividing by a
// zero window size.
glm::vec2 FromWindowPoint(int x, int y, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  const glm::vec2 scale = glm::vec2(drawableSize) / glm::max(glm::vec2(windowSize), glm::vec2(1));
  return {static_cast<float>(x) * scale.x, static_cast<float>(drawableSize.y) - static_cast<float>(y) * scale.y};
}

// SDL gives touches as fractions of the window from its top left, so no window size is needed:
// (0.25, 0.25) on 1600x1200 becomes (400, 900).
glm::vec2 FromTouch(float x, float y, glm::ivec2 drawableSize) {
  return {x * static_cast<float>(drawableSize.x), (1.0f - y) * static_cast<float>(drawableSize.y)};
}

}  // namespace

Key SdlInput::KeyOf(SDL_Keycode key) {
  static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
      {SDLK_RETURN, Key::Return}, {SDLK_KP_ENTER, Key::Return}, {SDLK_ESCAPE, Key::Escape}, {SDLK_SPACE, Key::Space},
      {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},       {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
      {SDLK_w, Key::W},           {SDLK_a, Key::A},             {SDLK_s, Key::S},           {SDLK_d, Key::D},
      {SDLK_1, Key::Num1},        {SDLK_2, Key::Num2},          {SDLK_3, Key::Num3},        {SDLK_4, Key::Num4},
      {SDLK_F1, Key::F1},         {SDLK_F2, Key::F2},           {SDLK_p, Key::P},
      {SDLK_r, Key::R},           {SDLK_m, Key::M},             {SDLK_f, Key::F}};
  for (const auto& [sdl, engineKey] : kKeys) {
    if (sdl == key) return engineKey;
  }
  return Key::None;
}

// Whatever was held is let go on the game's side, so a release that comes
// later (or never) is not one.
InputEvent SdlInput::LoseFocus() {
  fingers_.clear();
  mouseHeld_ = false;
  return InputEvent{InputEventType::FocusLost, 0, glm::vec2(0), Key::None};
}

int32_t SdlInput::FingerId(SDL_FingerID finger, bool pressing) {
  // A finger already known keeps its id, even if a second press arrives for it.
  if (auto found = fingers_.find(finger); found != fingers_.end()) return found->second;
  if (!pressing) return -1;
  // Tries ids upward until no held finger has it: with 1 and 3 taken, the new finger gets 2.
  int32_t id = kMousePointer + 1;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingers_[finger] = id;
  return id;
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  std::optional<InputEvent> translated = FromWindow(event, windowSize, drawableSize);
  // Key events carry no real position and stay at zero. Everything else is shifted: with an offset
  // of (100, 0), x 250 becomes 150.
  if (translated && translated->type != InputEventType::KeyDown && translated->type != InputEventType::KeyUp) {
    translated->position -= glm::vec2(gameOffset_);
  }
  return translated;
}

std::optional<InputEvent> SdlInput::FromWindow(const SDL_Event& event, glm::ivec2 windowSize, glm::ivec2 drawableSize) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL can also report a touch as a mouse event under this id. Letting it through would make
      // one finger press twice, as itself and as pointer 0.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // Presses and releases must alternate, so a release that follows a focus loss ends here,
      // since mouseHeld_ is already false.
      if (down == mouseHeld_) return std::nullopt;
      mouseHeld_ = down;
      return InputEvent{down ? InputEventType::PointerDown : InputEventType::PointerUp, kMousePointer,
                        FromWindowPoint(event.button.x, event.button.y, windowSize, drawableSize), Key::None};
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) return std::nullopt;
      return InputEvent{InputEventType::PointerMove, kMousePointer,
                        FromWindowPoint(event.motion.x, event.motion.y, windowSize, drawableSize), Key::None};
    case SDL_MOUSEWHEEL: {
      // A purely sideways scroll has no vertical part and is dropped.
      if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.preciseY == 0) return std::nullopt;
      // A flipped wheel reports the opposite sign; negating it keeps one direction for the game
      // whatever the system's scroll setting.
      const float notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY : event.wheel.preciseY;
      InputEvent wheel{InputEventType::Scroll, kMousePointer,
                       FromWindowPoint(event.wheel.mouseX, event.wheel.mouseY, windowSize, drawableSize), Key::None};
      wheel.scroll = notches;
      return wheel;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int32_t id = FingerId(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      // A move or release of a finger with no recorded press, such as one held across a focus
      // loss, is ignored.
      if (id < 0) return std::nullopt;
      const InputEventType type = event.type == SDL_FINGERDOWN   ? InputEventType::PointerDown
                                  : event.type == SDL_FINGERUP   ? InputEventType::PointerUp
                                                                 : InputEventType::PointerMove;
      // The id was copied above, so the release still carries it while the next finger may already
      // reuse it.
      if (type == InputEventType::PointerUp) fingers_.erase(event.tfinger.fingerId);
      return InputEvent{type, id, FromTouch(event.tfinger.x, event.tfinger.y, drawableSize), Key::None};
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (event.key.repeat) return std::nullopt;
      const Key key = KeyOf(event.key.keysym.sym);
      if (key == Key::None) return std::nullopt;
      return InputEvent{event.type == SDL_KEYDOWN ? InputEventType::KeyDown : InputEventType::KeyUp, 0, glm::vec2(0), key};
    }
    case SDL_WINDOWEVENT:
      if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST && event.window.event != SDL_WINDOWEVENT_HIDDEN &&
          event.window.event != SDL_WINDOWEVENT_MINIMIZED) {
        return std::nullopt;
      }
      return LoseFocus();
    // A phone sends the app to the background (a call, the home button).
    case SDL_APP_WILLENTERBACKGROUND: return LoseFocus();
    default: return std::nullopt;
  }
}

}  // namespace engine
