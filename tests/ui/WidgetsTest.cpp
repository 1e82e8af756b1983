/*
 * Checks images, canvas groups, sliders and scrolling views by the values and geometry they end up
 * with. Images are judged by the outline they show, sliders by their clamped value and the corner
 * of their fill, and scrolling views by the content's anchored position after simulated input and
 * a number of frames. That position is 0 with the content at its top and grows as it scrolls on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

using WidgetsTest = UiFixture;

// The area of a convex polygon.
float Area(const std::vector<glm::vec2>& points) {
  float twice = 0;
  // j trails i by one and starts at the last point, which closes the polygon. With no points,
  // size() - 1 wraps round, but the loop does not run and the area is 0.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    twice += points[j].x * points[i].y - points[i].x * points[j].y;
  }
  // The sign of the sum depends on the direction of the outline, so it is dropped here.
  return std::abs(twice) * 0.5f;
}

TEST_F(WidgetsTest, ImageFillIsClampedAndShowsItsShare) {
  auto& image = Rect("bar", nullptr, {0, 0}, {200, 100}).GetGameObject().AddComponent<Image>();
  image.SetType(ImageType::Filled);
  image.SetFillAmount(1.7f);
  EXPECT_EQ(image.FillAmount(), 1.0f);
  image.SetFillAmount(-0.2f);
  EXPECT_EQ(image.FillAmount(), 0.0f);
  EXPECT_TRUE(image.VisibleOutline().empty());

  struct FillCase {
    FillMethod method;
    FillOrigin origin;
    float amount;
    glm::vec2 inside, outside;  // local points that must and must not show
  };
  // The bar is 200 x 100 about its pivot, so local x runs from -100 to 100 and y from -50 to 50. A
  // quarter from the left shows x -100 to -50: -90 is inside and -40 is not. Half a turn clockwise
  // from the bottom shows the left half.
  const FillCase cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {-90, 0}, {-40, 0}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {90, 0}, {40, 0}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {0, -25}, {0, 25}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, {0, 25}, {0, -25}},
      {FillMethod::Radial360, FillOrigin::Top, 0.25f, {50, 25}, {-50, 25}},  // clockwise from the top
      {FillMethod::Radial360, FillOrigin::Bottom, 0.5f, {-50, 0}, {50, 0}},
  };
  for (const FillCase& c : cases) {
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillAmount(c.amount);
    const std::vector<glm::vec2> outline = image.VisibleOutline();
    EXPECT_NEAR(Area(outline), 200 * 100 * c.amount, 1.0f) << static_cast<int>(c.method);
    // Works for convex outlines only. A radial fill of more than half would have an inward corner
    // at the centre, so the cases stay at 0.5 or less.
    auto contains = [&](glm::vec2 p) {
      for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec2 edge = outline[i] - outline[j], to = p - outline[j];
        // Every outline runs clockwise: inside is to the right of each edge.
        if (edge.x * to.y - edge.y * to.x > 1e-3f) return false;
      }
      return true;
    };
    EXPECT_TRUE(contains(c.inside)) << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin);
    EXPECT_FALSE(contains(c.outside)) << static_cast<int>(c.method) << " origin " << static_cast<int>(c.origin);
  }
}

TEST_F(WidgetsTest, CanvasGroupAlphaMultipliesDownTheTree) {
  RectTransform& panel = Rect("panel", nullptr, {0, 0}, {400, 400});
  RectTransform& card = Rect("card", &panel.GetTransform(), {0, 0}, {200, 200});
  auto& icon = Rect("icon", &card.GetTransform(), {0, 0}, {50, 50}).GetGameObject().AddComponent<Image>();
  icon.SetColor({1, 1, 1, 0.8f});
  auto& panelGroup = panel.GetGameObject().AddComponent<CanvasGroup>();
  auto& cardGroup = card.GetGameObject().AddComponent<CanvasGroup>();
  panelGroup.SetAlpha(0.5f);
  cardGroup.SetAlpha(0.2f);
  // The image's own alpha times that of both groups above it, 0.08 in all.
  EXPECT_FLOAT_EQ(icon.DrawColor().a, 0.8f * 0.5f * 0.2f);
  cardGroup.SetEnabled(false);
  EXPECT_FLOAT_EQ(icon.DrawColor().a, 0.8f * 0.5f) << "a disabled group counts for nothing";
  panelGroup.SetAlpha(3);
  EXPECT_FLOAT_EQ(panelGroup.Alpha(), 1.0f);
}

TEST_F(WidgetsTest, SliderClampsItsValueAndStretchesItsFill) {
  RectTransform& track = Rect("bar", nullptr, {0, 0}, {400, 40});
  RectTransform& fill = Rect("fill", &track.GetTransform(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
  auto& slider = track.GetGameObject().AddComponent<Slider>();
  slider.SetFillRect(&fill);

  // Lies outside the slider's range, so a callback that did not run would be noticed.
  float reported = -1;
  slider.onValueChanged.AddListener([&](float v) { reported = v; });
  slider.SetMinValue(0);
  slider.SetMaxValue(100);
  slider.SetValue(150);
  EXPECT_EQ(slider.Value(), 100);
  // Listeners get the clamped value, not the 150 that was asked for.
  EXPECT_EQ(reported, 100);
  slider.SetValue(-5);
  EXPECT_EQ(slider.Value(), 0);
  slider.SetValue(25);
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 0.25f);
  // The track runs from x 340 to 740, so a quarter of its 400 puts the fill's right side at 440.
  EXPECT_FLOAT_EQ(fill.WorldCorners()[2].x, 340 + 100) << "the fill covers a quarter of the track";

  slider.SetMaxValue(20);
  EXPECT_EQ(slider.Value(), 20) << "a smaller range pulls the value in";
  slider.SetWholeNumbers(true);
  slider.SetValue(7.6f);
  EXPECT_EQ(slider.Value(), 8);
}

TEST_F(WidgetsTest, ScrollGlidesAfterReleaseAndSettlesWithinItsEnds) {
  RectTransform& view = Rect("view", nullptr, {0, 0}, {600, 600});
  auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
  // The content is 1800 tall in a view of 600, so it can scroll by 1200. Anchor and pivot are both
  // at the top, which makes its offset 0 at the top and 1200 at the bottom.
  RectTransform& content = Rect("content", &view.GetTransform(), {0, 0}, {0, 1800}, {0, 1}, {1, 1}, {0.5f, 1});
  scroll.SetContent(&content);
  EXPECT_FLOAT_EQ(scroll.VerticalNormalizedPosition(), 1.0f) << "starts at the top";

  // A quick flick upwards.
  Press({540, 900});
  // Seven moves of 50, one per frame, give the list a speed to keep when the finger lifts.
  for (float y = 950; y <= 1250; y += 50) Move({540, y});
  Release({540, 1250});
  const float released = content.AnchoredPosition().y;
  EXPECT_GT(scroll.Velocity().y, 0) << "still moving after the finger lifted";
  world.RunFrames(10);
  EXPECT_GT(content.AnchoredPosition().y, released) << "it glides on";

  // Long enough to run into the bottom end, spring back, and stop there.
  world.RunFrames(600);
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0));
  EXPECT_NEAR(scroll.VerticalNormalizedPosition(), 0.0f, 1e-3f);
  EXPECT_NEAR(content.AnchoredPosition().y, 1200, 1e-2f) << "content bottom on the view's bottom";

  // Pulled past the top, it springs back too.
  scroll.SetVerticalNormalizedPosition(1);
  Press({540, 900});
  Move({540, 600});
  Move({540, 300});
  EXPECT_LT(content.AnchoredPosition().y, 0) << "elastic: follows the finger past the end";
  // The finger goes down by 600 in all; the content follows by less, as the pull past the end is
  // damped.
  EXPECT_GT(content.AnchoredPosition().y, -600) << "but less than the finger moved";
  Release({540, 300});
  world.RunFrames(120);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-2f);
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0));
}

// The wheel moves the content a step a notch from wherever the pointer is
// over it, away from the user toward the top, and never past an end.
TEST_F(WidgetsTest, TheWheelScrollsStepByStepAndStopsAtTheEnds) {
  RectTransform& view = Rect("view", nullptr, {0, 0}, {600, 600});
  auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
  RectTransform& content = Rect("content", &view.GetTransform(), {0, 0}, {0, 1800}, {0, 1}, {1, 1}, {0.5f, 1});
  scroll.SetContent(&content);
  Rect("card", &content.GetTransform(), {0, -100}, {400, 200}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1})
      .GetGameObject()
      .AddComponent<Image>();
  const auto Wheel = [this](glm::vec2 at, float notches) {
    // Built by hand because the fixture's Send has no way to pass a scroll amount.
    engine::InputEvent event{engine::InputEventType::Scroll, 0, at, engine::Key::None};
    event.scroll = notches;
    world.PushInput(event);
    world.RunFrames(1);
  };
  Wheel({540, 900}, -2);  // toward the user, over the card: the list moves on
  EXPECT_NEAR(content.AnchoredPosition().y, 2 * ScrollRect::kWheelStep, 1e-3f);
  Wheel({540, 700}, 1);
  EXPECT_NEAR(content.AnchoredPosition().y, ScrollRect::kWheelStep, 1e-3f);
  // Only one step is left above, so five notches must end at 0 and not at four steps past it.
  // Unlike a drag, the wheel does not stretch the list beyond its end.
  Wheel({540, 700}, 5);
  EXPECT_NEAR(content.AnchoredPosition().y, 0, 1e-3f) << "stops at the top";
  Wheel({540, 700}, -100);
  EXPECT_NEAR(content.AnchoredPosition().y, 1200, 1e-3f) << "stops at the bottom";
  // The view covers x 240 to 840, so this event must leave the content where it is.
  Wheel({1500, 700}, 3);  // beside the view
  EXPECT_NEAR(content.AnchoredPosition().y, 1200, 1e-3f);
  // Any speed left by the wheel would have moved the list or still show after these frames.
  world.RunFrames(60);
  EXPECT_EQ(scroll.Velocity(), glm::vec2(0)) << "no glide after a notch";
}

}  // namespace
