#include <gtest/gtest.h>

#include "engine/core/FramePacer.h"
#include "engine/core/Time.h"

namespace {

using engine::FramePacer;
using engine::Time;

// A window shows frames of `shownSeconds` each: how many 1/60 s game frames
// do `shown` of them run at `speed`?
struct Pace {
  const char* what;
  double shownSeconds;
  int shown;
  double speed;
  uint64_t gameFrames;
};

class FramePacerTest : public ::testing::TestWithParam<Pace> {};

TEST_P(FramePacerTest, RunsTheFramesRealTimeCallsFor) {
  const Pace& pace = GetParam();
  FramePacer pacer;
  uint64_t frames = 0;
  for (int i = 0; i < pace.shown; ++i) frames += pacer.Steps(pace.shownSeconds, pace.speed);
  EXPECT_EQ(frames, pace.gameFrames);
}

INSTANTIATE_TEST_SUITE_P(
    Paces, FramePacerTest,
    ::testing::Values(Pace{"OneToOne", Time::kFrameSeconds, 60, 1, 60}, Pace{"TwiceAsFast", Time::kFrameSeconds, 60, 2, 120},
                      Pace{"TwoAShownFrameAtDouble", Time::kFrameSeconds, 1, 2, 2},
                      Pace{"ThirtyShownASecond", 2 * Time::kFrameSeconds, 30, 1, 60},
                      Pace{"ThirtyShownASecondAtDouble", 2 * Time::kFrameSeconds, 30, 2, 120},
                      // A stall owes at most a quarter of a second (times the speed).
                      Pace{"AStallIsNotCaughtUp", 1.0, 1, 1, 15}, Pace{"AStallAtDouble", 1.0, 1, 2, 30}),
    [](const auto& pace) { return std::string(pace.param.what); });

}  // namespace
