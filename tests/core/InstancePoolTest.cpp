/*
 * Destroys copies of a prototype and checks that Instantiate hands the same objects out again as
 * if newly made. Destroy takes effect at the end of a frame, so the tests run world.Frame() before
 * they look at PooledCount. SpentCopy drives a copy through that cycle with its fields, name and
 * child pose changed, which gives a reused copy something to undo. The other tests cover copies
 * that may not be kept, nested copies, prewarming, the world's lists and a scene change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// A shot that counts its lifecycle calls, keeps a trail list, and changes
// its own fields while it flies.
class Shot : public Component {
  ENGINE_COMPONENT(Shot)
 public:
  Ref<Transform> tip;
  float damage = 10;
  int awakes = 0;
  int starts = 0;
  std::vector<int> trail;
  bool routineRunning = false;
  void Awake() override { ++awakes; }
  void Start() override {
    ++starts;
    StartRoutine(Fly());
  }
  // Reports tip and damage but not trail or the counters, so a reused copy must get those back to
  // their initial values some other way.
  void Reflect(Reflector& r) override {
    r.Field("tip", tip);
    r.Field("damage", damage);
  }
  // Has no end of its own, so it is still suspended when its copy is destroyed. The flag is raised
  // by the first step, which shows that a reused copy started a new routine.
  Routine Fly() {
    routineRunning = true;
    for (;;) co_await NextFrame();
  }
};

class Marker : public Component {
  ENGINE_COMPONENT(Marker)
};

class InstancePoolTest : public ::testing::Test {
 protected:
  // Must stay the first member: the prototype, its Shot and the tip are built from it by the
  // initializers below.
  World world;
  GameObject& prototype = world.CreatePrototype("Shot");
  Shot& shot = prototype.AddComponent<Shot>();
  GameObject& tip = world.CreatePrototype("Tip", &prototype.GetTransform());

  // Points at the template's own child, so a copy is right only if this reference is redirected to
  // the copy's Tip.
  void SetUp() override { shot.tip = Ref<Transform>(&tip.GetTransform()); }

  // A copy that lived a frame, was spent (fields changed) and destroyed.
  Shot& SpentCopy() {
    Shot& copy = Instantiate(shot, {3, 0, 0}, glm::quat(1, 0, 0, 0));
    // Gives Start a frame to run, so the copy retires with a started routine and a count in
    // starts.
    world.Frame();
    copy.damage = 99;
    copy.trail.assign(64, 1);
    copy.GetGameObject().SetName("spent");
    copy.tip->SetLocalPosition({0, 7, 0});
    Destroy(copy.GetGameObject());
    world.Frame();
    // The object is retired by now. Callers use the reference for its address and to make Refs
    // that must read as empty.
    return copy;
  }

  template <class T>
  static std::vector<const T*> Sorted(std::vector<const T*> components) {
    // Sorting by address makes the lists comparable whatever order the world visits components in.
    std::sort(components.begin(), components.end());
    return components;
  }
  template <class T>
  std::vector<const T*> Listed() const {
    std::vector<const T*> found;
    world.ForEachComponent<T>([&](const T& component) { found.push_back(&component); });
    return Sorted(found);
  }
};

TEST_F(InstancePoolTest, ARetiredCopyComesBackAsAFreshCopyOfItsTemplate) {
  Shot& spent = SpentCopy();
  const Ref<Shot> oldShot(&spent);
  const Ref<GameObject> oldObject(&spent.GetGameObject());
  EXPECT_FALSE(oldShot) << "a retired copy reads as destroyed";
  ASSERT_EQ(world.PooledCount(prototype), 1u);
  EXPECT_EQ(world.FindObjectOfType<Shot>(), nullptr) << "the pool is not in the scene";

  shot.damage = 25;  // a change to the template reaches the next copy, pooled or not
  Shot& again = Instantiate(shot, {5, 0, 0}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(&again, &spent) << "the same object, taken from the pool";
  EXPECT_EQ(world.PooledCount(prototype), 0u);
  EXPECT_FALSE(oldShot) << "a Ref to its old life does not reach its new one";
  EXPECT_FALSE(oldObject);
  EXPECT_TRUE(Ref<Shot>(&again));
  EXPECT_EQ(again.damage, 25);
  EXPECT_TRUE(again.trail.empty());
  EXPECT_EQ(again.GetGameObject().Name(), "Shot");
  EXPECT_EQ(again.tip.Get(), again.GetTransform().Find("Tip")) << "references inside the tree point into the copy";
  EXPECT_FLOAT_EQ(again.tip->LocalPosition().y, 0);
  EXPECT_FLOAT_EQ(again.GetTransform().Position().x, 5);
  // The first life already counted one Awake, so a counter carried over would read 2 here.
  EXPECT_EQ(again.awakes, 1) << "woken once in its new life";
  world.Frame();
  EXPECT_EQ(again.starts, 1);
  EXPECT_TRUE(again.routineRunning);
  EXPECT_EQ(world.FindObjectOfType<Shot>(), &again);
}

TEST_F(InstancePoolTest, ACopyThatChangedItsShapeIsNotKept) {
  Shot& copy = Instantiate(shot);
  // The template has no Marker, so this copy no longer matches it and is dropped instead of
  // pooled.
  copy.GetGameObject().AddComponent<Marker>();
  Destroy(copy.GetGameObject());
  world.Frame();
  EXPECT_EQ(world.PooledCount(prototype), 0u);
}

TEST_F(InstancePoolTest, ACopyMadeUnderACopyRetiresOnItsOwn) {
  GameObject& trailPrototype = world.CreatePrototype("Trail");
  trailPrototype.AddComponent<Marker>();
  Shot& copy = Instantiate(shot);
  // The trail is a child of the shot but a copy of another prototype, so destroying the shot must
  // send the two to separate pools.
  Instantiate(trailPrototype, &copy.GetTransform());
  Destroy(copy.GetGameObject());
  world.Frame();
  EXPECT_EQ(world.PooledCount(prototype), 1u);
  EXPECT_EQ(world.PooledCount(trailPrototype), 1u);
  // Tip is the one child; a trail still attached to the pooled shot would make it 2.
  EXPECT_EQ(Instantiate(shot).GetTransform().ChildCount(), 1u) << "the trail left the shot";
}

TEST_F(InstancePoolTest, PrewarmedCopiesNeverWakeUntilUsed) {
  world.Prewarm(prototype, 3);
  EXPECT_EQ(world.PooledCount(prototype), 3u);
  EXPECT_EQ(world.FindObjectOfType<Shot>(), nullptr);
  Shot& first = Instantiate(shot);
  EXPECT_EQ(first.awakes, 1);
  EXPECT_EQ(world.PooledCount(prototype), 2u);
}

TEST_F(InstancePoolTest, TheWorldListsTheScenesComponentsByClassWithoutTemplatesOrThePool) {
  EXPECT_TRUE(Listed<Shot>().empty()) << "a template is not in the scene";
  Shot& spent = SpentCopy();
  EXPECT_TRUE(Listed<Shot>().empty()) << "nor is a pooled copy";

  Shot& first = Instantiate(shot);
  Shot& second = Instantiate(shot);
  GameObject& loose = world.CreateObject("loose");
  Shot& added = loose.AddComponent<Shot>();
  loose.SetActive(false);
  EXPECT_EQ(&first, &spent);
  EXPECT_EQ(Listed<Shot>(), Sorted<Shot>({&first, &second, &added})) << "inactive ones too";
  EXPECT_EQ(Listed<Component>().size(), 3u + 5u) << "with the transforms of three objects and two tips";

  Destroy(first.GetGameObject());
  // One way takes the whole object, the other just the component and leaves "loose" in the scene.
  // Both must take a Shot off the list.
  Destroy(&added);
  world.Frame();
  EXPECT_EQ(Listed<Shot>(), Sorted<Shot>({&second}));
  Shot& renewed = Instantiate(shot);
  EXPECT_EQ(&renewed, &first);
  EXPECT_EQ(Listed<Shot>(), Sorted<Shot>({&second, &renewed}));
}

TEST_F(InstancePoolTest, TheWorldsListKeepsItsOrderAsObjectsLeaveAndCopiesReturn) {
  auto rootNames = [&] {
    std::vector<std::string> names;
    for (const GameObject* root : world.RootObjects()) names.push_back(root->Name());
    return names;
  };
  GameObject& first = world.CreateObject("a");
  Shot& copy = Instantiate(shot);
  world.CreateObject("b");
  world.CreateObject("c");
  GameObject& fourth = world.CreateObject("d");
  world.CreateObject("child", &fourth.GetTransform());
  GameObject& last = world.CreateObject("e");
  const size_t objects = world.ObjectCount();

  Destroy(first);
  Destroy(copy.GetGameObject());
  Destroy(fourth);
  world.Frame();
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"b", "c", "e"}));
  // Five left: "a", the shot with its Tip, and "d" with its child.
  EXPECT_EQ(world.ObjectCount(), objects - 5);
  EXPECT_EQ(world.PooledCount(prototype), 1u) << "the copy went to the pool, not away";

  Destroy(last);
  world.Frame();
  Shot& again = Instantiate(shot);
  EXPECT_EQ(&again, &copy);
  EXPECT_EQ(rootNames(), (std::vector<std::string>{"b", "c", "Shot"})) << "a copy from the pool joins at the end";
  EXPECT_EQ(world.Find("Shot/Tip"), &again.tip->GetGameObject());
  // Removing "e" makes it six fewer, and the returning shot brings back two objects, itself and
  // its Tip.
  EXPECT_EQ(world.ObjectCount(), objects - 4);
}

TEST_F(InstancePoolTest, ASceneChangeEmptiesThePool) {
  SpentCopy();
  // The new scene builds nothing, so an empty pool comes from the change itself.
  world.RequestSceneChange([] {});
  world.Frame();
  EXPECT_EQ(world.PooledCount(prototype), 0u);
}

}  // namespace
