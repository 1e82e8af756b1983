/*
 * Checks how SDL events become the game's input events, by feeding hand-built events to Translate
 * and examining the optional event it returns. An empty result means the game is told nothing.
 * Each test makes its own SdlInput, because that object remembers what is pressed from one call to
 * the next. The order of calls within a test therefore matters: a pointer's move counts only after
 * its press. No window is opened here, since both sizes are passed in with the event.
 */
#include <gtest/gtest.h>

#include "engine/render/SdlInput.h"

using engine::InputEventType;
using engine::Key;

namespace {

// A high-DPI window: 540 x 960 points drawn on 1080 x 1920 pixels.
constexpr glm::ivec2 kWindow{540, 960}, kDrawable{1080, 1920};

// SDL_Event is a union, so `type` decides which member is filled. Motion has no single button, and
// `button` is ignored for it. The coordinates are window points counted from the top-left corner,
// as SDL reports them.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event event{};
  event.type = type;
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
  } else {
    event.button.x = x;
    event.button.y = y;
    event.button.button = button;
  }
  return event;
}

// Finger coordinates are fractions of the window from 0 to 1, measured from the top-left, not
// points as for the mouse. `finger` is SDL's own id, which can be a large number.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// SDL sends more key-down events while a key stays held and marks them with `repeat`, an integer
// field, hence the 1 or 0.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, bool repeat = false) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.repeat = repeat ? 1 : 0;
  return event;
}

}  // namespace

TEST(SdlInput, MouseIsOneTouchInDrawablePixelsFromTheBottom) {
  engine::SdlInput input;
  EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEMOTION, 10, 10), kWindow, kDrawable)) << "hovering is not a touch";
  auto down = input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900), kWindow, kDrawable);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, InputEventType::PointerDown);
  EXPECT_EQ(down->pointerId, 0);
  // Points are scaled to pixels and y is turned over: x = 100 * 2 = 200 and y = (960 - 900) * 2 =
  // 120.
  EXPECT_EQ(down->position, glm::vec2(200, 120));
  auto move = input.Translate(Mouse(SDL_MOUSEMOTION, 110, 880), kWindow, kDrawable);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->type, InputEventType::PointerMove);
  EXPECT_EQ(move->position, glm::vec2(220, 160));
  // The right button gives no event and does not disturb the left one, whose release just below is
  // still reported.
  EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), kWindow, kDrawable));
  auto up = input.Translate(Mouse(SDL_MOUSEBUTTONUP, 110, 880), kWindow, kDrawable);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->type, InputEventType::PointerUp);
  // The release has ended the touch, so the same kind of motion that gave a PointerMove above is
  // hovering again.
  EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEMOTION, 120, 870), kWindow, kDrawable));
}

// The wheel over the window: notches at the mouse, a flipped wheel turned back.
TEST(SdlInput, TheWheelScrollsWhereTheMouseIs) {
  engine::SdlInput input;
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = -1.5f;
  wheel.wheel.mouseX = 100;
  wheel.wheel.mouseY = 900;
  auto scrolled = input.Translate(wheel, kWindow, kDrawable);
  ASSERT_TRUE(scrolled);
  EXPECT_EQ(scrolled->type, InputEventType::Scroll);
  EXPECT_EQ(scrolled->position, glm::vec2(200, 120));
  EXPECT_FLOAT_EQ(scrolled->scroll, -1.5f);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  // A flipped wheel reports the opposite sign, so -1.5 has to come out as 1.5.
  EXPECT_FLOAT_EQ(input.Translate(wheel, kWindow, kDrawable)->scroll, 1.5f);
  wheel.wheel.preciseY = 0;  // sideways only
  EXPECT_FALSE(input.Translate(wheel, kWindow, kDrawable));
}

TEST(SdlInput, FingersHeldTogetherGetTheirOwnIds) {
  engine::SdlInput input;
  auto stick = input.Translate(Finger(SDL_FINGERDOWN, 501, 0.25f, 0.75f), kWindow, kDrawable);
  auto button = input.Translate(Finger(SDL_FINGERDOWN, 777, 0.9f, 0.9f), kWindow, kDrawable);
  ASSERT_TRUE(stick && button);
  // Finger ids start at 1 because 0 belongs to the mouse.
  EXPECT_EQ(stick->pointerId, 1);
  EXPECT_EQ(button->pointerId, 2);
  // The fractions are scaled by the drawable size, with y counted from the bottom: 0.25 * 1080 =
  // 270 and (1 - 0.75) * 1920 = 480.
  EXPECT_EQ(stick->position, glm::vec2(270, 480));
  auto drag = input.Translate(Finger(SDL_FINGERMOTION, 501, 0.3f, 0.75f), kWindow, kDrawable);
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->pointerId, 1);
  EXPECT_EQ(drag->type, InputEventType::PointerMove);
  auto lift = input.Translate(Finger(SDL_FINGERUP, 501, 0.3f, 0.75f), kWindow, kDrawable);
  ASSERT_TRUE(lift);
  EXPECT_EQ(lift->type, InputEventType::PointerUp);
  EXPECT_EQ(lift->pointerId, 1);
  // Finger 777 is still down and keeps id 2, so the new finger can only be given 1 if lifting 501
  // released it.
  auto again = input.Translate(Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f), kWindow, kDrawable);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pointerId, 1) << "a lifted finger's id is free again";
  EXPECT_FALSE(input.Translate(Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f), kWindow, kDrawable))
      << "a finger never pressed is ignored";
}

TEST(SdlInput, KeysForTheGameRepeatsDropped) {
  // The last pair stands for keys the game has no use for: they map to Key::None, and Translate
  // then yields no event, as SDLK_q shows further down.
  const std::pair<SDL_Keycode, Key> keys[] = {{SDLK_w, Key::W},       {SDLK_a, Key::A},          {SDLK_s, Key::S},
                                              {SDLK_d, Key::D},       {SDLK_UP, Key::Up},        {SDLK_LEFT, Key::Left},
                                              {SDLK_1, Key::Num1},    {SDLK_4, Key::Num4},       {SDLK_RETURN, Key::Return},
                                              {SDLK_ESCAPE, Key::Escape}, {SDLK_p, Key::P},       {SDLK_r, Key::R},
                                              {SDLK_m, Key::M},       {SDLK_q, Key::None}};
  for (const auto& [sdl, key] : keys) EXPECT_EQ(engine::SdlInput::KeyOf(sdl), key) << SDL_GetKeyName(sdl);
  engine::SdlInput input;
  auto press = input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_2), kWindow, kDrawable);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->type, InputEventType::KeyDown);
  EXPECT_EQ(press->key, Key::Num2);
  EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_2, true), kWindow, kDrawable));
  EXPECT_FALSE(input.Translate(KeyEvent(SDL_KEYDOWN, SDLK_q), kWindow, kDrawable));
  auto release = input.Translate(KeyEvent(SDL_KEYUP, SDLK_2), kWindow, kDrawable);
  ASSERT_TRUE(release);
  EXPECT_EQ(release->type, InputEventType::KeyUp);
}

// Losing the focus, a hidden or minimised window (a browser tab out of
// view) and an app sent to the background all reach the game as one kind
// of event, so that the battle pauses; the window's other news does not.
TEST(SdlInput, LosingTheFocusOrTheForegroundIsOneEvent) {
  const std::pair<Uint8, bool> windowEvents[] = {{SDL_WINDOWEVENT_FOCUS_LOST, true},
                                                 {SDL_WINDOWEVENT_HIDDEN, true},
                                                 {SDL_WINDOWEVENT_MINIMIZED, true},
                                                 {SDL_WINDOWEVENT_FOCUS_GAINED, false},
                                                 {SDL_WINDOWEVENT_SIZE_CHANGED, false}};
  // One translator takes the whole list, so a lost focus must not stop later events from being
  // judged on their own.
  engine::SdlInput input;
  for (const auto& [windowEvent, lost] : windowEvents) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = windowEvent;
    const auto translated = input.Translate(event, kWindow, kDrawable);
    // The cast to int makes a failure print the event's number; a Uint8 would be streamed as a
    // character.
    EXPECT_EQ(translated.has_value(), lost) << int{windowEvent};
    if (translated) {
      EXPECT_EQ(translated->type, InputEventType::FocusLost);
    }
  }
  // The mouse held when the app goes to the background is let go there: its late release is none.
  ASSERT_TRUE(input.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900), kWindow, kDrawable));
  SDL_Event background{};
  background.type = SDL_APP_WILLENTERBACKGROUND;
  const auto translated = input.Translate(background, kWindow, kDrawable);
  ASSERT_TRUE(translated);
  EXPECT_EQ(translated->type, InputEventType::FocusLost);
  // Going to the background cleared the held button, so this release has no press to end and the
  // game does not get a second ending for one touch.
  EXPECT_FALSE(input.Translate(Mouse(SDL_MOUSEBUTTONUP, 100, 900), kWindow, kDrawable));
}
