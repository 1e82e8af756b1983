/*
 * Checks which component a touch ends at and when a press becomes a click. Touches go through the
 * fixture's input queue, one event per frame, so a button's pressed state can be read between
 * press and release. Buttons report through onClick into Clicks counters, while PointerLog
 * instances write to one shared list that is emptied before each test. Positions are screen
 * pixels, so a canvas offset of {0, 0} is pixel {540, 960}, the middle of the screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// Counts the clicks of one button.
struct Clicks {
  int count = 0;
};

// Writes the pointer events it takes, and can pass them on up the tree.
struct PointerLog : Component, IPointerDownHandler, IPointerUpHandler {
  ENGINE_COMPONENT(PointerLog)
  static std::vector<std::string>& Log() {
    // One list serves every instance, so the order in which different objects got an event can be
    // compared. Being static it outlives a test, which is why SetUp clears it.
    static std::vector<std::string> log;
    return log;
  }
  std::string label;
  bool passOn = false;
  void OnPointerDown(const PointerEventData& event) override {
    Log().push_back(label + ".down");
    if (passOn) PassUp<IPointerDownHandler>([&](IPointerDownHandler& h) { h.OnPointerDown(event); });
  }
  void OnPointerUp(const PointerEventData& event) override {
    Log().push_back(label + ".up");
    if (passOn) PassUp<IPointerUpHandler>([&](IPointerUpHandler& h) { h.OnPointerUp(event); });
  }
  template <class Handler, class Fn>
  void PassUp(Fn&& call) {
    // The search starts at the parent: from this object it would find this same handler again and
    // recurse without end. An object without a parent hands over null.
    Transform* parent = GetTransform().Parent();
    ExecuteInParents<Handler>(parent ? &parent->GetGameObject() : nullptr, call);
  }
};

class PointerRoutingTest : public UiFixture {
 protected:
  void SetUp() override { PointerLog::Log().clear(); }

  Button& MakeButton(const std::string& name, glm::vec2 position, Transform* parent = nullptr) {
    // 200 x 200 about its centre: placed on the canvas at {50, 0}, it covers x 490 to 690 and y
    // 860 to 1060.
    RectTransform& rect = Rect(name, parent, position, {200, 200});
    return rect.GetGameObject().AddComponent<Button>();
  }
  Button& WatchedButton(const std::string& name, glm::vec2 position, Clicks& clicks) {
    Button& button = MakeButton(name, position);
    // The listener holds a reference, so the counter must live as long as the button can be
    // clicked.
    button.onClick.AddListener([&clicks] { ++clicks.count; });
    return button;
  }
};

TEST_F(PointerRoutingTest, ClickReachesTheTopmostButtonOnly) {
  Clicks belowClicks, aboveClicks;
  // `below` covers x 440 to 640 and `above` 490 to 690, so a tap at 600 is over both and one at
  // 460 over the first only.
  WatchedButton("below", {0, 0}, belowClicks);
  WatchedButton("above", {50, 0}, aboveClicks);  // later sibling: drawn over `below`

  Tap({600, 960});  // where both overlap
  EXPECT_EQ(aboveClicks.count, 1);
  EXPECT_EQ(belowClicks.count, 0);

  Tap({460, 960});  // only `below` is here
  EXPECT_EQ(belowClicks.count, 1);
}

TEST_F(PointerRoutingTest, NonInteractableButtonTakesTheTouchButDoesNotClick) {
  Clicks belowClicks, aboveClicks;
  WatchedButton("below", {0, 0}, belowClicks);
  Button& above = WatchedButton("above", {0, 0}, aboveClicks);

  above.SetInteractable(false);
  Press({540, 960});
  EXPECT_FALSE(above.Pressed());
  Release({540, 960});
  EXPECT_EQ(aboveClicks.count, 0);
  EXPECT_EQ(belowClicks.count, 0) << "the disabled button still covers the one below";

  above.SetInteractable(true);
  auto& group = above.GetGameObject().AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(aboveClicks.count, 0) << "a group that is not interactable disables the button";

  // The exact count of 1 below also shows that the tap before this one, blocked by the group, did
  // not get through to `below`.
  group.SetBlocksRaycasts(false);
  Tap({540, 960});
  EXPECT_EQ(belowClicks.count, 1) << "a group that lets touches through";
}

TEST_F(PointerRoutingTest, ClickNeedsTheReleaseOverTheSameButton) {
  Clicks leftClicks, rightClicks;
  Button& left = WatchedButton("left", {-300, 0}, leftClicks);
  WatchedButton("right", {300, 0}, rightClicks);

  Press({240, 960});
  EXPECT_TRUE(left.Pressed());
  Release({840, 960});
  EXPECT_FALSE(left.Pressed());
  EXPECT_EQ(leftClicks.count + rightClicks.count, 0);
}

TEST_F(PointerRoutingTest, EachFingerKeepsWhatItPressed) {
  Clicks leftClicks, rightClicks;
  Button& left = WatchedButton("left", {-300, 0}, leftClicks);
  Button& right = WatchedButton("right", {300, 0}, rightClicks);

  Press({240, 960}, 1);
  Press({840, 960}, 2);
  EXPECT_TRUE(left.Pressed());
  EXPECT_TRUE(right.Pressed());
  // Finger 2 lifts first although it came down last, and must click only what it pressed itself.
  Release({840, 960}, 2);
  EXPECT_EQ(rightClicks.count, 1);
  EXPECT_TRUE(left.Pressed()) << "the other finger still holds its button";
  Release({240, 960}, 1);
  EXPECT_EQ(leftClicks.count, 1);
}

// A window that loses the focus hears no release: every held finger and
// key lets go then, and nothing is clicked; a release that comes later is
// no click either.
TEST_F(PointerRoutingTest, LosingTheFocusLetsGoOfEverythingWithoutAClick) {
  Clicks leftClicks, rightClicks;
  Button& left = WatchedButton("left", {-300, 0}, leftClicks);
  Button& right = WatchedButton("right", {300, 0}, rightClicks);
  Press({240, 960}, 1);
  Press({840, 960}, 2);
  world.PushInput({engine::InputEventType::KeyDown, 0, {}, engine::Key::W});
  world.RunFrames(1);
  ASSERT_TRUE(left.Pressed() && right.Pressed() && engine::Input::GetKey(engine::Key::W));
  world.PushInput({engine::InputEventType::FocusLost, 0, {}, engine::Key::None});
  world.RunFrames(1);
  EXPECT_FALSE(left.Pressed());
  EXPECT_FALSE(right.Pressed());
  EXPECT_FALSE(engine::Input::GetKey(engine::Key::W));
  // Read right after the frame that took the focus event, because that is the frame in which the
  // key counts as let go.
  EXPECT_TRUE(engine::Input::GetKeyUp(engine::Key::W));
  // Finger 1 lifts over the very button it pressed, which would be a click had the focus not been
  // lost.
  Release({240, 960}, 1);
  EXPECT_EQ(leftClicks.count + rightClicks.count, 0);
}

TEST_F(PointerRoutingTest, EventsPassToTheNearestHandlerUpTheParents) {
  RectTransform& panel = Rect("panel", nullptr, {0, 0}, {600, 600});
  panel.GetGameObject().AddComponent<PointerLog>().label = "panel";
  RectTransform& row = Rect("row", &panel.GetTransform(), {0, 0}, {500, 200});
  RectTransform& icon = Rect("icon", &row.GetTransform(), {0, 0}, {100, 100});
  icon.GetGameObject().AddComponent<Image>();  // takes the touch, handles nothing

  Tap({540, 960});
  EXPECT_EQ(PointerLog::Log(), (std::vector<std::string>{"panel.down", "panel.up"}))
      << "the row has no handler, so the panel gets the events";

  PointerLog::Log().clear();
  // The row's handler is now nearer to the icon than the panel's. The panel still hears each
  // event, but second, and only because passOn forwards it.
  auto& rowLog = row.GetGameObject().AddComponent<PointerLog>();
  rowLog.label = "row";
  rowLog.passOn = true;
  Tap({540, 960});
  EXPECT_EQ(PointerLog::Log(), (std::vector<std::string>{"row.down", "panel.down", "row.up", "panel.up"}));
}

TEST_F(PointerRoutingTest, DraggingAListFromOneOfItsButtonsCancelsTheClick) {
  RectTransform& view = Rect("view", nullptr, {0, 0}, {600, 600});
  auto& scroll = view.GetGameObject().AddComponent<ScrollRect>();
  RectTransform& content = Rect("content", &view.GetTransform(), {0, 0}, {600, 1800}, {0, 1}, {1, 1}, {0.5f, 1});
  // The delta adds to the stretched anchors' width: 600 on top of the view's 600 would make the
  // content 1200 wide, and 0 makes it as wide as the view.
  content.SetSizeDelta({0, 1800});
  scroll.SetContent(&content);
  Button& item = MakeButton("item", {0, -150}, &content.GetTransform());
  // Hung from the content's top edge at y 1260, the item has its centre at 1260 - 150 = 1110 and
  // covers 1010 to 1210. The finger's 1100 and 1200 both lie in that range, so it is the drag that
  // cancels the click, not leaving the button.
  item.GetComponent<RectTransform>()->SetAnchors({0.5f, 1}, {0.5f, 1});
  Clicks clicks;
  item.onClick.AddListener([&clicks] { ++clicks.count; });

  Press({540, 1100});
  EXPECT_TRUE(item.Pressed());
  Move({540, 1200});
  EXPECT_FALSE(item.Pressed()) << "the list took the drag";
  Release({540, 1200});
  EXPECT_EQ(clicks.count, 0);
  EXPECT_GT(content.AnchoredPosition().y, 0) << "the content moved up with the finger";
}

}  // namespace
