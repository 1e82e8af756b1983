/*
 * Checks how anchors, pivot, offset and size delta turn into screen corners, and that the result
 * stays right when something above an element changes. Elements are built with the fixture's Rect
 * helper, changed through RectTransform, Transform or Screen, and then read back as corners, sizes
 * or anchored positions. Corners come in the order bottom-left, top-left, top-right, bottom-right.
 * A test that resizes the screen must refresh the canvas or run a frame before it reads the
 * layout.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"

using namespace engine;

namespace {

// Compares x and y only; the depth of the actual point plays no part.
void ExpectNear(glm::vec3 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

struct CornerCase {
  const char* name;
  // An element's size is the parent's size times (anchorMax - anchorMin), plus sizeDelta. For
  // "stretched with a margin" the width is 1080 * 1 - 40 = 1040, which leaves 20 on either side.
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  glm::vec2 bottomLeft, topRight;
};

using RectTransformTest = UiFixture;

TEST_F(RectTransformTest, WorldCornersFollowAnchorsAndPivot) {
  const CornerCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {20, 20}, {1060, 1900}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 200}, {0, 100}, {1080, 300}},
      {"pivot at its top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 100}, {540, 860}, {640, 960}},
  };
  for (const CornerCase& c : cases) {
    RectTransform& rect = Rect(c.name, nullptr, c.anchoredPosition, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
    const auto corners = rect.WorldCorners();
    ExpectNear(corners[0], c.bottomLeft, std::string(c.name) + ": bottom-left");
    ExpectNear(corners[1], {c.bottomLeft.x, c.topRight.y}, std::string(c.name) + ": top-left");
    ExpectNear(corners[2], c.topRight, std::string(c.name) + ": top-right");
    ExpectNear(corners[3], {c.topRight.x, c.bottomLeft.y}, std::string(c.name) + ": bottom-right");
    // The pivot is a fraction of the rectangle: for "bottom bar", {0, 100} + {1080, 200} * {0.5,
    // 0} gives {540, 100}.
    ExpectNear(rect.GetTransform().Position(), c.bottomLeft + (c.topRight - c.bottomLeft) * c.pivot,
               std::string(c.name) + ": the Transform sits on the pivot");
  }
}

TEST_F(RectTransformTest, ChildLaysOutInItsParentsRectangle) {
  RectTransform& panel = Rect("panel", nullptr, {100, 100}, {400, 400}, {0, 0}, {0, 0}, {0, 0});
  RectTransform& badge = Rect("badge", &panel.GetTransform(), {0, 0}, {50, 50}, {1, 1}, {1, 1}, {1, 1});
  ExpectNear(badge.WorldCorners()[2], {500, 500}, "badge in the panel's top-right corner");

  // Growing the panel carries the badge along at once, through its Transform.
  panel.SetSizeDelta({800, 600});
  // The panel's corner is now {100 + 800, 100 + 600}. The badge has its pivot in its own top-right
  // corner, so its position is that point.
  ExpectNear(badge.GetTransform().Position(), {900, 700}, "badge follows the panel's new corner");
}

TEST_F(RectTransformTest, KeptRectanglesFollowEveryChangeAbove) {
  // Rect() is kept between layouts: each way an ancestor's size can change
  // must reach a stretched grandchild.
  RectTransform& window = Rect("window", nullptr, {0, 0}, {400, 400});
  RectTransform& body = Rect("body", &window.GetTransform(), {0, 0}, {-100, -100}, {0, 0}, {1, 1});
  RectTransform& bar = Rect("bar", &body.GetTransform(), {0, 0}, {0, 10}, {0, 0}, {1, 0});
  EXPECT_EQ(bar.Rect().size, glm::vec2(300, 10));

  window.SetSizeDelta({600, 400});
  EXPECT_EQ(bar.Rect().size, glm::vec2(500, 10)) << "a new size";
  // The body now spans half of the window, less its delta: 600 * 0.5 - 100 = 200. The bar
  // stretches over the full body and has the same width.
  body.SetAnchors({0.5f, 0}, {1, 1});
  EXPECT_EQ(bar.Rect().size, glm::vec2(200, 10)) << "new anchors in between";
  RectTransform& wide = Rect("wide", nullptr, {0, 0}, {1000, 400});
  body.GetTransform().SetParent(&wide.GetTransform(), false);
  EXPECT_EQ(bar.Rect().size, glm::vec2(400, 10)) << "a new parent";
  Screen::SetSize(540, 1200);
  canvas->Refresh();
  // The canvas stays 1080 units wide on a screen of 540 pixels, so the bar gets 1080 * 0.5 - 100 =
  // 440 units.
  body.GetTransform().SetParent(&canvas->GetTransform(), false);
  EXPECT_EQ(bar.Rect().size, glm::vec2(440, 10)) << "the screen's canvas, after the screen changed";
}

TEST_F(RectTransformTest, CanvasMatchesTheScreensWidth) {
  Screen::SetSize(540, 1200);
  canvas->Refresh();
  // The scale is the screen's width over the canvas's, 540 / 1080 = 0.5, and the canvas height
  // follows as 1200 / 0.5 = 2400.
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
  EXPECT_EQ(canvas->Rect().Rect().size, glm::vec2(1080, 2400)) << "a taller screen gives more canvas height";
  RectTransform& corner = Rect("corner", nullptr, {0, 0}, {100, 100}, {1, 1}, {1, 1}, {1, 1});
  ExpectNear(corner.WorldCorners()[0], {490, 1150}, "100 units are 50 pixels");
  ExpectNear(corner.WorldCorners()[2], {540, 1200}, "pinned to the screen's top-right");
}

// A canvas lays its tree out again only when something changed; a new
// screen is seen at the end of the next frame.
TEST_F(RectTransformTest, NewScreenIsLaidOutByTheNextFrame) {
  RectTransform& bar = Rect("bar", nullptr, {0, 0}, {0, 10}, {0, 1}, {1, 1}, {0, 1});
  RectTransform& corner = Rect("corner", &bar.GetTransform(), {0, 0}, {100, 10}, {1, 1}, {1, 1}, {1, 1});
  Screen::SetSize(540, 1200);
  // No Refresh here: the frame itself has to notice the new screen and lay out both the bar and
  // its child.
  world.Frame();
  EXPECT_EQ(bar.Rect().size, glm::vec2(1080, 10)) << "a stretched bar keeps the canvas's width";
  ExpectNear(corner.WorldCorners()[2], {540, 1200}, "the child pinned to the new screen's top-right");
}

TEST_F(RectTransformTest, MovesThroughTheTransformReadBackAsAnchoredPosition) {
  RectTransform& popup = Rect("popup", nullptr, {0, 0}, {300, 200}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
  popup.GetTransform().SetPosition({600, 1500, 0});
  // The offset is measured from the anchor, the middle of the top edge at {540, 1920}: 600 - 540 =
  // 60 and 1500 - 1920 = -420.
  EXPECT_EQ(popup.AnchoredPosition(), glm::vec2(60, -420));

  popup.GetTransform().SetLocalScale({2, 2, 1});
  // Doubled to 600 x 400 about its top-centre pivot at {600, 1500}, it reaches left to 300 and
  // down to 1100.
  ExpectNear(popup.WorldCorners()[0], {300, 1100}, "a scaled element grows about its pivot");
}

TEST_F(RectTransformTest, CopiesKeepTheirAnchoredPositionUnderANewParent) {
  RectTransform& list = Rect("list", nullptr, {0, 0}, {400, 1000});
  GameObject& prototype = world.CreatePrototype("Node");
  auto& node = prototype.AddComponent<RectTransform>();
  node.SetAnchors({0.5f, 1}, {0.5f, 1});
  node.SetPivot({0.5f, 1});
  node.SetSizeDelta({200, 100});
  node.SetAnchoredPosition({0, -50});

  GameObject& copy = world.Instantiate(prototype, &list.GetTransform());
  auto* placed = copy.GetComponent<RectTransform>();
  EXPECT_EQ(placed->AnchoredPosition(), glm::vec2(0, -50));
  // The list's top edge is at 960 + 500 = 1460, so the copy's top is at 1410 and its right side at
  // 540 + 100 = 640.
  ExpectNear(placed->WorldCorners()[2], {640, 1410}, "50 units below the list's top edge");

  // Moved to another parent keeping its place on screen, it reads its new offset.
  RectTransform& other = Rect("other", nullptr, {0, -500}, {400, 400});
  placed->GetTransform().SetParent(&other.GetTransform(), true);
  ExpectNear(placed->WorldCorners()[2], {640, 1410}, "unchanged on screen");
  // The new parent's top edge is at 960 - 500 + 200 = 660, and the copy's pivot at 1410 lies 750
  // above it.
  EXPECT_EQ(placed->AnchoredPosition(), glm::vec2(0, 750));
}

}  // namespace
