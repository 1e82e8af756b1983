/*
 * Checks the engine's small helpers: seeded random numbers, events, and transforms. The event
 * tests change or raise an event from inside its own listeners to fix which listeners a call
 * reaches. The transform tests compare world poses with poses worked out by hand or recomputed
 * from the local values, which would reveal a stale world pose.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

TEST(RandomTest, SeededRangesStayInBoundsAndRepeat) {
  World world;
  Random::InitState(42);
  std::vector<float> first;
  bool sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    int n = Random::Range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3) << "the integer maximum is exclusive";
    // Shows that 2, the highest value allowed, does come up, so the range is not cut one short.
    sawMax |= n == 2;
    ASSERT_LE(glm::length(Random::InsideUnitSphere()), 1.0f);
    first.push_back(f);
  }
  EXPECT_TRUE(sawMax);
  EXPECT_EQ(Random::Range(5, 5), 5) << "an empty integer range gives its minimum";
  Random::InitState(42);
  // The same seed and the same first call must give the same float, whatever was drawn in between.
  EXPECT_EQ(Random::Range(-1.0f, 1.0f), first[0]);
}

TEST(EventTest, ListenersOfDestroyedObjectsAreSkipped) {
  World world;
  auto& listener = world.CreateObject("listener");
  Event<int> hit;
  int heard = 0, global = 0;
  // Tied to the listener object, so it falls silent when that is destroyed: it hears 2, while the
  // untied one hears 2 + 3 = 5.
  hit.AddListener(listener, [&](int amount) { heard += amount; });
  hit.AddListener([&](int amount) { global += amount; });
  hit.Invoke(2);
  Destroy(listener);
  world.Frame();
  hit.Invoke(3);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(global, 5);
}

TEST(EventTest, ListenersChangedDuringACallTakeEffectAfterIt) {
  Event<> tick;
  std::vector<std::string> heard;
  // Declared ahead of the first listener, which captures it by reference and reads the id that is
  // filled in further down.
  Event<>::ListenerId second = 0;
  tick.AddListener([&] {
    heard.push_back("first");
    tick.RemoveListener(second);
    tick.AddListener([&] { heard.push_back("added"); });
  });
  second = tick.AddListener([&] { heard.push_back("second"); });
  tick.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"})) << "this call goes to those there when it began";
  // The second listener was removed and one was added, so the first and the added one remain.
  EXPECT_EQ(tick.ListenerCount(), 2u);

  heard.clear();
  tick.RemoveAllListeners();
  int depth = 0;
  tick.AddListener([&] {
    heard.push_back("outer " + std::to_string(depth));
    // Raises the event again on the first pass only. The inner call runs both listeners to the end
    // before the outer one reaches "after", so that entry comes twice in a row.
    if (depth++ == 0) tick.Invoke();
  });
  tick.AddListener([&] { heard.push_back("after"); });
  tick.Invoke();
  EXPECT_EQ(heard, (std::vector<std::string>{"outer 0", "outer 1", "after", "after"})) << "a listener may raise it again";
}

TEST(TransformTest, ParentingKeepsOrResetsWorldPose) {
  World world;
  auto& parent = world.CreateObject("parent").GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(glm::vec3(2));
  auto& child = world.CreateObject("child").GetTransform();
  child.SetPosition({10, 0, 5});

  child.SetParent(&parent, true);
  EXPECT_NEAR(glm::distance(child.Position(), glm::vec3(10, 0, 5)), 0, 1e-5);
  // The child is 5 along world z from the parent. Undoing the yaw makes that -5 on local x, and
  // dividing by the scale of 2 gives -2.5.
  EXPECT_NEAR(glm::distance(child.LocalPosition(), glm::vec3(-2.5f, 0, 0)), 0, 1e-5)
      << "90 degrees of yaw turns local -x into world +z";

  // With false the local values stay as they are, so without a parent the old local position
  // becomes the world position.
  child.SetParent(nullptr, false);
  EXPECT_NEAR(glm::distance(child.Position(), glm::vec3(-2.5f, 0, 0)), 0, 1e-5);
}

// The world pose of `t` worked out afresh from the local poses up its parents.
glm::vec3 FreshPosition(const Transform& t) {
  glm::vec3 p = t.LocalPosition();
  for (const Transform* up = t.Parent(); up; up = up->Parent()) {
    // Scale first, then rotation, then the parent's offset, one level at a time from the object up
    // to the root.
    p = up->LocalPosition() + up->LocalRotation() * (up->LocalScale() * p);
  }
  return p;
}
// Recurses to the root and multiplies downwards, with the parent's rotation on the left of the
// child's.
glm::quat FreshRotation(const Transform& t) {
  return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

TEST(TransformTest, AWorldPoseReadAgainFollowsEveryChangeAboveIt) {
  World world;
  auto& root = world.CreateObject("root").GetTransform();
  auto& middle = world.CreateObject("middle", &root).GetTransform();
  auto& leaf = world.CreateObject("leaf", &middle).GetTransform();
  auto& other = world.CreateObject("other").GetTransform();
  root.SetLocalPosition({1, 2, 3});
  middle.SetLocalEulerAngles({10, 20, 30});
  middle.SetLocalScale({2, 2, 2});
  leaf.SetLocalPosition({0.5f, 0, 1});
  other.SetPosition({-4, 0, 7});
  // Applied in order to the same tree, so each change starts from the poses and parents the ones
  // before it left.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"the root moves", [&] { root.SetLocalPosition({4, 0, -1}); }},
      {"the root turns", [&] { root.SetEulerAngles({0, 75, 0}); }},
      {"the middle turns", [&] { middle.Rotate({0, 0, 40}); }},
      {"the middle grows", [&] { middle.SetLocalScale({3, 1, 0.5f}); }},
      {"the middle moves in world space", [&] { middle.SetPosition({9, 9, 9}); }},
      {"the leaf turns", [&] { leaf.SetLocalEulerAngles({5, 5, 5}); }},
      {"the leaf changes parent", [&] { leaf.SetParent(&other, false); }},
      {"the new parent turns", [&] { other.SetLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 1, 0))); }},
      {"the middle leaves its parent", [&] { middle.SetParent(nullptr); }},
      {"the leaf comes back", [&] { leaf.SetParent(&middle, true); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    (void)leaf.Position(), (void)leaf.Rotation();  // read before the change
    change();
    // Exact equality holds only if the engine does the same floating-point steps in the same order
    // as FreshPosition; a regrouped formula could differ in the last bit.
    EXPECT_EQ(leaf.Position(), FreshPosition(leaf)) << "bit for bit";
    EXPECT_EQ(leaf.Rotation(), FreshRotation(leaf));
  }
}

TEST(TransformTest, EulerAnglesAndLookRotationAgree) {
  World world;
  auto& t = world.CreateObject("t").GetTransform();
  // Yaw 200 must come back as 200 and not as the equal turn of -160, since the angles are compared
  // as plain numbers.
  for (glm::vec3 euler : {glm::vec3(0, 45, 0), glm::vec3(30, 200, 0), glm::vec3(10, 20, 30)}) {
    t.SetEulerAngles(euler);
    glm::vec3 back = t.EulerAngles();
    EXPECT_NEAR(glm::distance(back, euler), 0, 1e-3) << euler.x << "," << euler.y << "," << euler.z;
  }
  t.SetPosition({0, 0, 0});
  // The target lies halfway between +x and +z, which is a yaw of 45 degrees with forward along +z
  // at zero.
  t.LookAt({5, 0, 5});
  EXPECT_NEAR(t.EulerAngles().y, 45, 1e-3);
  EXPECT_NEAR(glm::distance(t.Forward(), glm::normalize(glm::vec3(1, 0, 1))), 0, 1e-5);
}

}  // namespace
