/*
 * Runs two worlds side by side and checks that the engine's static calls answer for the current
 * one alone. Constructing a World makes it current, MakeCurrent switches back, and destroying the
 * current one hands over to another that still exists. Look gathers what the static calls report,
 * so one world can be compared before and after the switch.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Ticker : Component {
  ENGINE_COMPONENT(Ticker)
  int updates = 0;
  void Update() override { ++updates; }
};

// What the engine's static calls report about the current world.
struct Seen {
  uint64_t frames;
  bool spaceHeld;
  uint32_t draw;
  int32_t layers;
  size_t objects;
};

// Draws a random number, so each call moves the current world's generator on by one.
Seen Look() {
  return Seen{Time::FrameCount(), Input::GetKey(Key::Space), Random::NextUInt(), Layers::Count(), Object::LiveCount()};
}

TEST(TwoWorldsTest, ShareNoClockInputRandomLayersOrObjects) {
  World first;
  Random::InitState(7);
  Layers::Configure({"Default", "Enemy"}, {{"Enemy", "Enemy"}});
  Ticker& ticker = first.CreateObject("ticker").AddComponent<Ticker>();
  const Ref<Ticker> firstTicker(ticker);
  first.PushInput(InputEvent{InputEventType::KeyDown, 0, {}, Key::Space});
  first.RunFrames(3);

  // Becomes current on construction, with the first world still alive and its Space key still
  // held.
  World second;
  const Seen fresh = Look();
  EXPECT_EQ(fresh.frames, 0u);
  EXPECT_FALSE(fresh.spaceHeld);
  EXPECT_EQ(fresh.layers, 1);
  EXPECT_EQ(fresh.objects, 0u);
  EXPECT_FALSE(firstTicker) << "a handle of one world never resolves in another";
  second.CreateObject("other").AddComponent<Ticker>();
  EXPECT_FALSE(firstTicker) << "not even when this world has an object in the same slot";
  second.RunFrames(5);

  first.MakeCurrent();
  const Seen resumed = Look();
  EXPECT_EQ(resumed.frames, 3u);
  EXPECT_TRUE(resumed.spaceHeld);
  EXPECT_EQ(resumed.layers, 2);
  EXPECT_EQ(resumed.objects, 3u) << "the object, its transform and the ticker";
  ASSERT_TRUE(firstTicker);
  EXPECT_EQ(firstTicker->updates, 3) << "the other world's frames ran none of this world's components";
  // Seeding again with 7 gives the sequence's first number, which matches if nothing had drawn
  // from the first world before the second Look.
  Random::InitState(7);
  EXPECT_EQ(resumed.draw, Random::NextUInt()) << "the other world drew nothing from this world's numbers";
}

TEST(TwoWorldsTest, TheNewestOtherWorldIsCurrentWhenOneEnds) {
  World outer;
  {
    World inner;
    EXPECT_EQ(&World::Current(), &inner);
  }
  EXPECT_EQ(&World::Current(), &outer);
  auto spare = std::make_unique<World>();
  // The spare took over when it was made, so the outer world must be made current again before the
  // spare ends.
  outer.MakeCurrent();
  spare.reset();
  EXPECT_EQ(&World::Current(), &outer) << "ending a world that is not current leaves the current one alone";
}

}  // namespace
