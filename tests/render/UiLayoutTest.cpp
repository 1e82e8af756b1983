/*
 * Checks the numbers that nine-slice cutting and text layout produce, without drawing anything.
 * The text tests lay strings out with the main font of SceneKit and reduce the glyph quads to one
 * bounding box. Expected positions are mostly derived from other measurements of the same font, so
 * they hold with small tolerances instead of fixed pixel values. The y axis points up here: text
 * at the top of a box has the larger y.
 */
#include <gtest/gtest.h>

#include "engine/render/NineSlice.h"
#include "engine/render/TextLayout.h"

#include "SceneKit.h"

using engine::TextAlignment;
using engine::TextRun;

namespace {

struct Box {
  // Starts inside out, so the first quad replaces both corners. With no quads it stays that way
  // and max - min is hugely negative.
  glm::vec2 min{1e9f}, max{-1e9f};
};

Box Bounds(const std::vector<engine::GlyphQuad>& quads) {
  Box box;
  for (const auto& q : quads) {
    box.min = glm::min(box.min, q.min);
    box.max = glm::max(box.max, q.max);
  }
  return box;
}

std::vector<engine::GlyphQuad> Lay(const std::string& text, TextAlignment alignment, glm::vec2 box, float size = 40) {
  return engine::LayOutText(*SceneKit::MainFont(), {TextRun{text, size}}, alignment, box, 1.0f);
}

}  // namespace

TEST(NineSlice, CornersKeepTheirSizeAndShrinkToFit) {
  const engine::NineSliceGrid wide = engine::SliceGrid({400, 100}, {96, 96}, {32, 20, 32, 20});
  // The right-hand cut is measured from the far side: 400 - 32 = 368, and likewise 100 - 20 = 80
  // for y.
  EXPECT_EQ(wide.x, (std::array<float, 4>{0, 32, 368, 400}));
  EXPECT_EQ(wide.y, (std::array<float, 4>{0, 20, 80, 100}));
  EXPECT_FLOAT_EQ(wide.u[1], 32.0f / 96);
  EXPECT_FLOAT_EQ(wide.v[2], 1 - 20.0f / 96);
  // Two borders of 32 need 64 but the box has 40, so each is scaled to 20 and the middle column
  // has no width.
  const engine::NineSliceGrid small = engine::SliceGrid({40, 100}, {96, 96}, {32, 20, 32, 20});
  EXPECT_EQ(small.x, (std::array<float, 4>{0, 20, 20, 40})) << "borders wider than the box share it";
  EXPECT_FLOAT_EQ(small.u[1], 32.0f / 96) << "while still showing the whole corner of the sprite";
}

TEST(TextLayout, AlignmentPlacesTheBlock) {
  const glm::vec2 box(600, 300);
  struct Case {
    TextAlignment alignment;
    glm::vec2 expectCentre;  // of the ink, as a fraction of the box
  } cases[] = {{TextAlignment::UpperLeft, {0, 1}},      {TextAlignment::MiddleCenter, {0.5f, 0.5f}},
               {TextAlignment::LowerRight, {1, 0}},     {TextAlignment::MiddleLeft, {0, 0.5f}}};
  for (const Case& c : cases) {
    const Box ink = Bounds(Lay("HUD", c.alignment, box));
    const glm::vec2 inkSize = ink.max - ink.min;
    // The ink sits against the sides the alignment names and centred on the others.
    const glm::vec2 slack = box - inkSize;
    // For UpperLeft the fraction {0, 1} puts the ink's lower edge at the full vertical slack, so
    // its top touches y = 300.
    const glm::vec2 expectedMin = slack * c.expectCentre;
    EXPECT_NEAR(ink.min.x, expectedMin.x, 8) << static_cast<int>(c.alignment);
    EXPECT_NEAR(ink.min.y, expectedMin.y, 14) << static_cast<int>(c.alignment);
  }
}

TEST(TextLayout, LongLinesWrapBetweenWordsAndNewlinesBreak) {
  const auto one = Bounds(Lay("BASE", TextAlignment::UpperLeft, {2000, 400}));
  const auto broken = Bounds(Lay("BASE\nBASE", TextAlignment::UpperLeft, {2000, 400}));
  // Wide enough for the longest word, too narrow for any two.
  const float width = SceneKit::MainFont()->MeasureWidth("ATTACK", 40) + 10;
  const auto wrapped = Bounds(Lay("BASE UNDER ATTACK", TextAlignment::UpperLeft, {width, 400}));
  const float ink = one.max.y - one.min.y;
  // Two lines span one ink height plus one step between lines, so taking away the ink leaves the
  // step. The three-line check below expects that step twice.
  const float spacing = (broken.max.y - broken.min.y) - ink;
  EXPECT_GT(spacing, ink) << "a newline starts a line below";
  EXPECT_NEAR(broken.max.x, one.max.x, 1);
  EXPECT_LE(wrapped.max.x, width + 1) << "no line runs past the box";
  EXPECT_NEAR(wrapped.max.y - wrapped.min.y, ink + 2 * spacing, 2) << "three words, three lines";
}

TEST(TextLayout, SizeTagMakesBiggerGlyphs) {
  const auto font = SceneKit::MainFont();
  const std::vector<TextRun> runs = engine::ParseRichText("3<size=80>8</size>", 40);
  const auto quads = engine::LayOutText(*font, runs, TextAlignment::LowerLeft, {400, 200}, 1.0f);
  // An assertion that stops the test, because both quads are indexed below. The tags themselves
  // must yield no glyphs.
  ASSERT_EQ(quads.size(), 2u);
  const float small = quads[0].max.y - quads[0].min.y, big = quads[1].max.y - quads[1].min.y;
  EXPECT_NEAR(big / small, 2.0f, 0.15f);
  EXPECT_NE(quads[0].atlas, quads[1].atlas) << "each size has its own atlas";
  EXPECT_NEAR(quads[0].min.y, quads[1].min.y, 2) << "both stand on one baseline";
}
