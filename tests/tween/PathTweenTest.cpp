/*
 * Checks movement along a curve through given points, both as a tween on the box and as a bare
 * CatmullRomPath. The tween tests record the box once per frame with Trace, then judge speed by
 * the gaps between positions and accuracy by the nearest position to a point. The path test asks
 * for positions directly, with no world or frames.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/tween/CatmullRomPath.h"

using namespace engine;

namespace {

class PathTween : public TweenFixture {
 protected:
  // Where the box stands after each frame of a linear path tween.
  std::vector<glm::vec3> Trace(const std::vector<glm::vec3>& points, float seconds, int resolution = 10) {
    Tween::LocalPath(box, points, seconds, resolution).SetEase(Ease::Linear);
    std::vector<glm::vec3> trace{box.LocalPosition()};
    // Rounded up so that a part frame cannot cut off the end: 2 seconds give 120 frames and, with
    // the start, 121 positions.
    const int frames = static_cast<int>(std::ceil(seconds * 60));
    for (int frame = 0; frame < frames; ++frame) {
      world.Frame();
      trace.push_back(box.LocalPosition());
    }
    return trace;
  }
};

float NearestApproach(const std::vector<glm::vec3>& trace, const glm::vec3& point) {
  float nearest = 1e9f;
  for (const glm::vec3& at : trace) nearest = std::min(nearest, glm::distance(at, point));
  return nearest;
}

TEST_F(PathTween, PassesThroughEveryPointAtASpeedAsEvenAsItsResolution) {
  const std::vector<glm::vec3> points{{2, 3, 0}, {4, 0, 1}, {7, 1, -2}};
  // Unsampled, this path's speed varies more than twofold around its bends.
  const struct {
    int resolution;
    float speedSpread;
  } cases[] = {{10, 0.15f}, {50, 0.02f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resolution);
    // The previous case left the box on the last point; each resolution must run from the same
    // start.
    box.SetLocalPosition({0, 0, 0});
    const std::vector<glm::vec3> trace = Trace(points, 2, c.resolution);

    std::vector<float> steps;
    for (size_t i = 1; i < trace.size(); ++i) steps.push_back(glm::distance(trace[i - 1], trace[i]));
    const auto [shortest, longest] = std::ranges::minmax(steps);
    EXPECT_LT(longest - shortest, c.speedSpread * longest) << "equal time, nearly equal distance";
    for (const glm::vec3& point : points) {
      // A point passed between two frames is at most about half a step from the nearer one; the
      // rest is slack for sampling and rounding.
      EXPECT_LT(NearestApproach(trace, point), longest / 2 + 1e-3f) << point.x;
    }
    EXPECT_EQ(trace.back(), points.back());
    EXPECT_EQ(Running(), 0u);
  }
}

TEST_F(PathTween, StartsWhereTheTargetStandsAndMergesAStartPointThere) {
  // An arc as a thrown object flies it: start, raised middle, end.
  box.SetLocalPosition({1, 0, 0});
  const std::vector<glm::vec3> trace = Trace({{1, 0, 0}, {3, 2, 0}, {5, 0, 0}}, 1);
  EXPECT_GT(trace[1].x, 1) << "moving from the first frame, not standing on a repeated point";
  // Roughly 5.7 units in 60 frames is about 0.1 a frame, so 0.2 allows one step but not a skip.
  EXPECT_LT(glm::distance(trace[1], trace[0]), 0.2f) << "no jump at the start";
  EXPECT_LT(NearestApproach(trace, {3, 2, 0}), 0.1f);
}

TEST(CatmullRomPath, HitsItsEndsExactlyAndBendsSmoothlyThroughTheMiddle) {
  const CatmullRomPath path({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 10);
  EXPECT_EQ(path.At(0), glm::vec3(0, 0, 0));
  EXPECT_EQ(path.At(1), glm::vec3(2, 0, 0));
  const glm::vec3 top = path.At(0.5f);
  EXPECT_NEAR(top.x, 1, 1e-3);
  EXPECT_NEAR(top.y, 1, 1e-3);
  EXPECT_GT(path.Length(), 2 * std::sqrt(2.0f)) << "a curve is longer than the chords it rounds";
  EXPECT_GT(path.At(0.25f).y, 0.5f) << "bulges outside the straight chord";
}

}  // namespace
