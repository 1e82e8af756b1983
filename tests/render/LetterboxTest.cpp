#include <gtest/gtest.h>

#include <SDL_events.h>

#include "engine/render/Letterbox.h"
#include "engine/render/SdlInput.h"

using engine::Letterbox;

namespace {

constexpr float kUpright = 9.0f / 16.0f;

struct FitCase {
  glm::ivec2 window;
  glm::ivec2 offset, size;
};

class LetterboxFit : public testing::TestWithParam<FitCase> {};

// A landscape window gets the upright game in its middle, full height; an
// upright or taller one is all game; no shape limit leaves the window whole.
TEST_P(LetterboxFit, GameSitsInTheMiddleAtItsShape) {
  const FitCase& c = GetParam();
  const Letterbox box = Letterbox::Fit(c.window, kUpright);
  EXPECT_EQ(box.offset, c.offset);
  EXPECT_EQ(box.size, c.size);
}

INSTANTIATE_TEST_SUITE_P(Windows, LetterboxFit,
                         testing::Values(FitCase{{960, 540}, {328, 0}, {304, 540}},
                                         FitCase{{1920, 1080}, {656, 0}, {608, 1080}},
                                         FitCase{{540, 960}, {0, 0}, {540, 960}},
                                         FitCase{{540, 1200}, {0, 0}, {540, 1200}},
                                         FitCase{{541, 960}, {0, 0}, {540, 960}}));

TEST(Letterbox, NoShapeLimitFillsTheWindow) {
  const Letterbox box = Letterbox::Fit({1920, 1080}, 0);
  EXPECT_EQ(box.offset, glm::ivec2(0));
  EXPECT_EQ(box.size, glm::ivec2(1920, 1080));
}

// The picture of a landscape window: black bars, the game's rows unchanged between.
TEST(Letterbox, PictureInTheWindowHasBlackBarsAndTheFrameBetween) {
  const Letterbox box{{2, 0}, {2, 2}};
  const std::vector<uint8_t> frame = {1, 2, 3, 255, 4, 5, 6, 255,  //
                                      7, 8, 9, 255, 10, 11, 12, 255};
  const std::vector<uint8_t> picture = box.InWindow(frame, {6, 2});
  const std::vector<uint8_t> expected = {0, 0, 0, 255, 0, 0, 0, 255, 1,  2,  3,  255, 4,  5,  6,  255, 0, 0, 0, 255, 0, 0, 0, 255,
                                         0, 0, 0, 255, 0, 0, 0, 255, 7,  8,  9,  255, 10, 11, 12, 255, 0, 0, 0, 255, 0, 0, 0, 255};
  EXPECT_EQ(picture, expected);
}

// A click on the game's left edge in a landscape window is x 0 for the game.
TEST(Letterbox, InputCountsFromTheGamesCorner) {
  engine::SdlInput input;
  const Letterbox box = Letterbox::Fit({960, 540}, kUpright);
  input.SetGameOffset(box.offset);
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 328;
  click.button.y = 540;
  const auto event = input.Translate(click, {960, 540}, {960, 540});
  ASSERT_TRUE(event);
  EXPECT_FLOAT_EQ(event->position.x, 0);
  EXPECT_FLOAT_EQ(event->position.y, 0);
}

}  // namespace
