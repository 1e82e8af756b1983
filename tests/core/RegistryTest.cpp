/*
 * Stores values in the current world's registry by type and checks how long each kind lasts.
 * Living refers to a component, Collection and Shared hold data of the scene, and Lasting holds
 * data that outlives it. The free functions take no world, so they act on the current one, which
 * is why each test creates its World first.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

class Keeper final : public Component {
  ENGINE_COMPONENT(Keeper)
};

class SceneKeeper final : public Component {
  ENGINE_COMPONENT(SceneKeeper)
};

struct Counter {
  int count = 0;
};

// Same shape as Counter but another type, so one can be kept as Shared and the other as Lasting
// without confusing the two.
struct Tally {
  int count = 0;
};

struct Heard {
  Event<int> said;
};

// What a scene change keeps: the living things that survive it and the
// world's values; collections, shared values and the living of the old
// scene go.
TEST(RegistryTest, ASceneChangeKeepsOnlyWhatOutlivesTheScene) {
  World world;
  Keeper& kept = world.CreateObject("kept").AddComponent<Keeper>();
  DontDestroyOnLoad(kept.GetGameObject());
  Living<Keeper>().Reset(&kept);
  // Not marked with DontDestroyOnLoad, so this entry must empty itself when its object goes with
  // the scene.
  Living<SceneKeeper>().Reset(&world.CreateObject("scene").AddComponent<SceneKeeper>());
  Collection<OrderedSet<int>>().insert(7);
  Shared<Counter>().count = 3;
  Lasting<Tally>().count = 5;
  int heard = 0;
  Shared<Heard>().said.AddListener([&](int n) { heard += n; });

  world.RequestSceneChange([] {});
  world.Frame();

  EXPECT_EQ(Living<Keeper>().Get(), &kept) << "kept across loads, so still the living one";
  EXPECT_FALSE(Living<SceneKeeper>()) << "went with its scene";
  EXPECT_TRUE(Collection<OrderedSet<int>>().empty());
  EXPECT_EQ(Shared<Counter>().count, 0);
  EXPECT_EQ(Lasting<Tally>().count, 5);
  // Asks for Heard anew after the change; the listener captured a local that is still alive, so a
  // surviving one would raise heard to 1.
  Shared<Heard>().said.Invoke(1);
  EXPECT_EQ(heard, 0) << "a listener of the old scene hears nothing";
}

TEST(RegistryTest, ClearingCollectionsLeavesTheRestAlone) {
  World world;
  Keeper& living = world.CreateObject("living").AddComponent<Keeper>();
  Living<Keeper>().Reset(&living);
  Collection<OrderedSet<int>>().insert(1);
  Collection<std::vector<int>>() = {1, 2};
  Shared<Counter>().count = 2;

  // Narrower than a scene change: it empties both collections but keeps the Shared count, which a
  // scene change would reset.
  world.GetRegistry().ClearCollections();

  EXPECT_TRUE(Collection<OrderedSet<int>>().empty());
  EXPECT_TRUE(Collection<std::vector<int>>().empty());
  EXPECT_EQ(Living<Keeper>().Get(), &living);
  EXPECT_EQ(Shared<Counter>().count, 2);
}

TEST(RegistryTest, ASecondWorldSharesNothingWithTheFirst) {
  {
    World first;
    Keeper& living = first.CreateObject("living").AddComponent<Keeper>();
    Living<Keeper>().Reset(&living);
    Lasting<Tally>().count = 9;
    // The inner scope ends the first world here, before the second is made, so leftovers could
    // only come from state held outside a World.
    Collection<OrderedSet<int>>().insert(4);
  }
  World second;
  EXPECT_FALSE(Living<Keeper>());
  EXPECT_EQ(Lasting<Tally>().count, 0);
  EXPECT_TRUE(Collection<OrderedSet<int>>().empty());
}

// First living wins; a later one goes at the end of the frame, and once the
// first is gone the next claim takes its place.
TEST(RegistryTest, ClaimingKeepsTheFirstLivingOne) {
  World world;
  Keeper& first = world.CreateObject("first").AddComponent<Keeper>();
  Keeper& second = world.CreateObject("second").AddComponent<Keeper>();
  EXPECT_TRUE(ClaimLiving(first));
  EXPECT_TRUE(ClaimLiving(first)) << "claiming again changes nothing";
  const Ref<Keeper> later(second);
  // A refused claim also schedules the claimant's destruction, which is why the Ref is empty after
  // the next frame.
  EXPECT_FALSE(ClaimLiving(second));
  EXPECT_TRUE(later) << "still there until the frame ends";
  world.Frame();
  EXPECT_FALSE(later);
  EXPECT_EQ(Living<Keeper>().Get(), &first);

  // Nothing resets the entry by hand; the destroyed holder stops counting as living, and that
  // frees the place for the third.
  Destroy(first.GetGameObject());
  world.Frame();
  Keeper& third = world.CreateObject("third").AddComponent<Keeper>();
  EXPECT_TRUE(ClaimLiving(third));
  EXPECT_EQ(Living<Keeper>().Get(), &third);
}

}  // namespace
