/*
 * Checks a touch stick whose ring appears under the finger, and the keys that drive the same axes.
 * The fixture builds area, ring and knob as nested rectangles and hands the last two to the
 * joystick on the area. Tests push touches or keys through the world, then read the direction and
 * where the ring and knob are drawn.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/FloatingJoystick.h"

using namespace engine;

namespace {

// The lower half of the screen is the stick's area; its ring is 300 units
// across, so the knob travels 150 pixels.
class FloatingJoystickTest : public UiFixture {
 protected:
  FloatingJoystickTest()
      : area(Rect("Joystick", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 0.5f}, {0.5f, 0.5f})),
        ring(Rect("Background", &area.GetTransform(), {0, 0}, {300, 300})),
        knob(Rect("Handle", &ring.GetTransform(), {0, 0}, {120, 120})),
        joystick(area.GetGameObject().AddComponent<FloatingJoystick>()) {
    joystick.SetBackground(&ring);
    joystick.SetHandle(&knob);
  }

  // Runs a frame after the event so that the joystick has seen it before the test reads the axes.
  // Also sends releases, through `type`.
  void PressKey(Key key, InputEventType type = InputEventType::KeyDown) {
    world.PushInput(InputEvent{type, 0, glm::vec2(0), key});
    world.Frame();
  }

  // Members are initialized in this order, and each rectangle is the parent of the next, so the
  // order must stay.
  RectTransform& area;
  RectTransform& ring;
  RectTransform& knob;
  FloatingJoystick& joystick;
};

TEST_F(FloatingJoystickTest, AppearsWhereTheTouchLandsAndHidesOnRelease) {
  EXPECT_FALSE(ring.GetGameObject().ActiveSelf()) << "hidden while idle";
  Press({300, 400});
  EXPECT_TRUE(ring.GetGameObject().ActiveSelf());
  EXPECT_EQ(glm::vec2(ring.WorldCenter()), glm::vec2(300, 400));
  EXPECT_EQ(joystick.Direction(), glm::vec2(0));

  // 75 pixels right of the landing point, out of a travel of 150.
  Move({375, 400});
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.5f) << "half way to the rim reads half";
  EXPECT_FLOAT_EQ(joystick.Vertical(), 0.0f);
  EXPECT_EQ(glm::vec2(knob.WorldCenter()), glm::vec2(375, 400));

  // 300 pixels below the landing point is twice the travel, so the knob stops at 400 - 150 = 250.
  Move({300, 100});
  EXPECT_FLOAT_EQ(joystick.Vertical(), -1.0f) << "past the rim reads full";
  EXPECT_EQ(glm::vec2(knob.WorldCenter()), glm::vec2(300, 250)) << "the knob stays on the rim";

  Release({300, 100});
  EXPECT_EQ(joystick.Direction(), glm::vec2(0));
  EXPECT_FALSE(ring.GetGameObject().ActiveSelf());
  EXPECT_FALSE(joystick.IsHeld());
}

TEST_F(FloatingJoystickTest, ReadsExactlyZeroInsideTheDeadZone) {
  joystick.SetDeadZone(0.2f);
  Press({500, 500});
  // The offset (20, 10) is about 22.4 pixels long, and 22.4 / 150 is 0.15.
  Move({520, 510});  // 0.15 of the radius
  EXPECT_EQ(joystick.Direction(), glm::vec2(0));
  Move({545, 500});  // 0.3 of the radius
  // The reading is 45 / 150 as it stands: it is not stretched to start from zero at the dead
  // zone's edge.
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 0.3f);
}

TEST_F(FloatingJoystickTest, TouchesOutsideTheAreaOrOnAButtonDoNotMoveIt) {
  Press({540, 1500});
  EXPECT_FALSE(joystick.IsHeld()) << "upper half";
  Release({540, 1500});

  // Sits in the bottom right corner, over the stick's area, so the two compete for the touch.
  Rect("Fire", nullptr, {0, 0}, {200, 200}, {1, 0}, {1, 0}, {1, 0}).GetGameObject().AddComponent<Button>();
  Press({1000, 100}, 1);
  EXPECT_FALSE(joystick.IsHeld()) << "a button over the area takes the touch";

  Press({300, 400}, 2);
  Move({450, 400}, 2);
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 1.0f) << "a second finger steers while the first holds the button";
  Press({700, 400}, 3);
  // Straight up from its own landing point: had this finger taken over, the horizontal axis would
  // read 0.
  Move({700, 700}, 3);
  EXPECT_FLOAT_EQ(joystick.Horizontal(), 1.0f) << "a third finger in the area does not take the stick over";
}

TEST_F(FloatingJoystickTest, KeysDriveTheSameAxes) {
  struct KeyCase {
    Key first, second;
    glm::vec2 direction;
  };
  // Two keys at right angles must give a direction of length 1, not 1.41, so each axis reads about
  // 0.707.
  const float diagonal = 1.0f / std::sqrt(2.0f);
  const KeyCase cases[] = {
      {Key::W, Key::None, {0, 1}},         {Key::Down, Key::None, {0, -1}}, {Key::A, Key::None, {-1, 0}},
      {Key::Right, Key::None, {1, 0}},     {Key::W, Key::D, {diagonal, diagonal}},
      {Key::Left, Key::Right, {0, 0}},
  };
  for (const KeyCase& c : cases) {
    PressKey(c.first);
    if (c.second != Key::None) PressKey(c.second);
    EXPECT_NEAR(joystick.Horizontal(), c.direction.x, 1e-6f) << static_cast<int>(c.first);
    EXPECT_NEAR(joystick.Vertical(), c.direction.y, 1e-6f) << static_cast<int>(c.first);
    // Keys are released before the next case, or they would add to its direction.
    PressKey(c.first, InputEventType::KeyUp);
    if (c.second != Key::None) PressKey(c.second, InputEventType::KeyUp);
    EXPECT_EQ(joystick.Direction(), glm::vec2(0)) << "released keys leave the stick at rest";
  }
}

}  // namespace
