#include <gtest/gtest.h>

#include <vector>

#include "game/camera/CameraFraming.h"

namespace {

using game::CameraFraming;

// A camera at the origin looking along +z, a square screen 90 degrees wide:
// ten metres ahead it shows x and y from -5 to 5.
const CameraFraming::Lens kLens{.rotation = {1, 0, 0, 0}, .tanHalfHeight = 0.5f, .aspect = 1};
constexpr float kMaxPullBack = 10;
constexpr float kHold = 1;
const std::vector<glm::vec3> kSoldier{{0, 0, 10}};

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(CameraFramingTest, ItMovesAsLittleAsThePointsAsk) {
  struct Case {
    const char* what;
    std::vector<glm::vec3> points;
    glm::vec3 move;
  };
  const Case cases[] = {
      {"in view already", {{4, -4, 10}}, {0, 0, 0}},
      {"off the right edge: a slide, not a pull back", {{8, 0, 10}}, {3, 0, 0}},
      {"below the screen", {{0, -7, 10}}, {0, -2, 0}},
      // Sixteen metres wide at ten ahead: six back makes the view sixteen wide.
      {"off both edges: a pull back", {{8, 0, 10}, {-8, 0, 10}}, {0, 0, -6}},
      // The soldier at x = 0 must stay: the far point is given up, and he
      // stands at the left edge, as near it as he may.
      {"too wide for the bounded pull back", {{30, 0, 10}}, {10, 0, -kMaxPullBack}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CameraFraming framing({}, kMaxPullBack, kHold);
    ExpectNear(framing.Update(kLens, glm::vec3(0), c.points, kSoldier, 1.0f / 60), c.move);
  }
}

// Out at once, back only once the points have asked for less for the hold.
TEST(CameraFramingTest, ItHoldsItsFramingBeforeComingBack) {
  CameraFraming framing({}, kMaxPullBack, kHold);
  const std::vector<glm::vec3> wide{{8, 0, 10}, {-8, 0, 10}};
  const std::vector<glm::vec3> none;
  constexpr float kFrame = 0.25f;  // four frames to the hold
  ExpectNear(framing.Update(kLens, glm::vec3(0), wide, kSoldier, kFrame), {0, 0, -6});
  for (int frame = 0; frame < 3; ++frame) {
    ExpectNear(framing.Update(kLens, glm::vec3(0), none, kSoldier, kFrame), {0, 0, -6});
  }
  // A creature stepping back in within the hold keeps the view still and starts it over.
  ExpectNear(framing.Update(kLens, glm::vec3(0), wide, kSoldier, kFrame), {0, 0, -6});
  for (int frame = 0; frame < 4; ++frame) {
    ExpectNear(framing.Update(kLens, glm::vec3(0), none, kSoldier, kFrame), {0, 0, -6});
  }
  ExpectNear(framing.Update(kLens, glm::vec3(0), none, kSoldier, kFrame), {0, 0, 0});
}

// Held away, the camera still never loses the soldier as he walks off.
TEST(CameraFramingTest, WhileItHoldsTheSoldierStaysOnScreen) {
  CameraFraming framing({}, kMaxPullBack, kHold);
  ExpectNear(framing.Update(kLens, glm::vec3(0), std::vector<glm::vec3>{{8, 0, 10}}, kSoldier, 0.1f), {3, 0, 0});
  // He walks 4 m left of where the camera would follow him: the held slide of 3 would put him at -7.
  const glm::vec3 move = framing.Update(kLens, glm::vec3(0), {}, std::vector<glm::vec3>{{-4, 0, 10}}, 0.1f);
  EXPECT_LE(move.x, 1 + 1e-4f);
}

}  // namespace
