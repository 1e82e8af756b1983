/*
 * Checks when components get their lifecycle calls and when objects come and go, mostly by running
 * frames and reading the entries CallLog components write to one shared log. The order of entries
 * shows the phases of a frame: Start, Update, LateUpdate, then the removal of destroyed objects.
 * Other tests follow the active state through a tree of parents, carry an object across a scene
 * change, and look components up by hierarchy, base class or interface.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CallLog.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Creates an object in the middle of a frame's Update phase, once, so a test can see which of that
// frame's remaining calls the newcomer gets.
struct Spawner : Component {
  ENGINE_COMPONENT(Spawner)
  bool spawned = false;
  void Update() override {
    if (spawned) return;
    spawned = true;
    auto& late = World::Current().CreateObject("late");
    // Switched off while the component is added and labelled, because Awake waits for the
    // activation and its log entry needs the label.
    late.SetActive(false);
    late.AddComponent<CallLog>().label = "late";
    late.SetActive(true);
  }
};

// Not a Component, so a lookup by this type has to cross from the component to an unrelated base
// class.
struct Hurtable {
  virtual ~Hurtable() = default;
  virtual int Health() const = 0;
};
// Has no ENGINE_COMPONENT of its own; the tests reach it as a base of Flyer and Walker.
struct Creature : Component {
  int legs = 4;
};
struct Flyer : Creature {
  ENGINE_COMPONENT(Flyer)
};
struct Walker final : Creature, Hurtable {
  ENGINE_COMPONENT(Walker)
  int Health() const override { return 3; }
};
// Implements Hurtable without Creature in between, so the interface's offset within the object can
// differ from the one in Walker.
struct Turret final : Component, Hurtable {
  ENGINE_COMPONENT(Turret)
  int Health() const override { return 9; }
};

class LifecycleTest : public ::testing::Test {
 protected:
  // The log is static and outlives a test's World, so entries of an earlier test would shift the
  // indices checked here.
  void SetUp() override { CallLog::Log().clear(); }
  World world;

  // The label is set after AddComponent returns, so an entry written during the add would lack it.
  // Tests that check Awake entries of these objects build them between BeginLoad and EndLoad.
  CallLog& Logged(const std::string& label, Transform* parent = nullptr) {
    auto& log = world.CreateObject(label, parent).AddComponent<CallLog>();
    log.label = label;
    return log;
  }
  // Gives the position of the first matching entry, or -1 when there is none. Repeated entries,
  // such as a second frame's Update, do not change the result.
  static long IndexOf(const std::string& entry) {
    auto& log = CallLog::Log();
    auto found = std::find(log.begin(), log.end(), entry);
    return found == log.end() ? -1 : found - log.begin();
  }
};

TEST_F(LifecycleTest, LoadingSceneAwakesEveryObjectBeforeAnyStart) {
  world.BeginLoad();
  Logged("a");
  Logged("b");
  EXPECT_TRUE(CallLog::Log().empty()) << "nothing wakes while the scene is still being built";
  world.EndLoad();
  world.Frame();
  // A missing entry is -1 and would pass as the smaller side of a comparison, so the entry is
  // required before its order is checked.
  ASSERT_GE(IndexOf("b.Awake"), 0);
  EXPECT_LT(IndexOf("a.Awake"), IndexOf("b.Awake"));
  EXPECT_LT(IndexOf("b.Awake"), IndexOf("a.Start"));
  EXPECT_LT(IndexOf("a.Start"), IndexOf("a.Update"));
  EXPECT_LT(IndexOf("b.Start"), IndexOf("b.Update"));
  EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectAwakesAtFirstActivation) {
  auto& object = world.CreateObject("sleeper");
  object.SetActive(false);
  object.AddComponent<CallLog>().label = "s";
  world.Frame();
  EXPECT_TRUE(CallLog::Log().empty());
  object.SetActive(true);
  EXPECT_EQ(CallLog::Log(), (std::vector<std::string>{"s.Awake", "s.OnEnable"}));
  world.Frame();
  // Awake and OnEnable hold positions 0 and 1, so Start is the next entry and came with the frame,
  // not with the activation.
  EXPECT_EQ(IndexOf("s.Start"), 2);
  // Switching off and on again must not wake the component a second time.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(std::count(CallLog::Log().begin(), CallLog::Log().end(), "s.Awake"), 1);
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndEmptiesRefs) {
  auto& target = Logged("t");
  Ref<CallLog> ref(&target);
  Ref<GameObject> objectRef(&target.GetGameObject());
  world.Frame();
  Destroy(target.GetGameObject());
  EXPECT_TRUE(ref) << "a destroyed object stays until the frame ends";
  EXPECT_EQ(IndexOf("t.OnDestroy"), -1);
  world.Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(objectRef);
  EXPECT_LT(IndexOf("t.OnDisable"), IndexOf("t.OnDestroy"));
}

TEST_F(LifecycleTest, DelayedDestroyRunsInScaledTime) {
  auto& target = world.CreateObject("late");
  Ref<GameObject> ref(&target);
  Destroy(target, 0.5f);
  Time::SetTimeScale(0.5f);
  world.RunFrames(50);  // 0.83 s of real time is 0.42 s of game time
  EXPECT_TRUE(ref);
  // 65 frames in all are 1.08 s of real time and 0.54 s of game time, just past the delay of 0.5
  // s.
  world.RunFrames(15);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildren) {
  auto& parent = world.CreateObject("parent");
  auto& child = world.CreateObject("child", &parent.GetTransform());
  Ref<GameObject> childRef(&child);
  Destroy(parent);
  world.Frame();
  EXPECT_FALSE(childRef);
  EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryParentThroughActivationMovesAndCopies) {
  auto& base = world.CreateObject("base");
  auto& arm = world.CreateObject("arm", &base.GetTransform());
  auto& hand = world.CreateObject("hand", &arm.GetTransform());
  auto& shelf = world.CreateObject("shelf");
  shelf.SetActive(false);
  // A template reads as inactive although its copies come out active, so its state in the
  // hierarchy cannot simply be copied.
  GameObject& prototype = world.CreatePrototype("crate");
  GameObject& lid = world.CreatePrototype("lid", &prototype.GetTransform());
  lid.SetActive(false);  // a template's part may start hidden
  auto active = [](std::initializer_list<const GameObject*> objects) {
    std::vector<bool> flags;
    for (const GameObject* object : objects) flags.push_back(object->ActiveInHierarchy());
    return flags;
  };

  EXPECT_EQ(active({&base, &arm, &hand, &shelf, &prototype}), (std::vector<bool>{true, true, true, false, false}));
  base.SetActive(false);
  EXPECT_EQ(active({&arm, &hand}), (std::vector<bool>{false, false})) << "hidden with the base";
  // Moving the arm has to update the hand too, whose own parent did not change.
  arm.GetTransform().SetParent(nullptr);
  EXPECT_EQ(active({&base, &arm, &hand}), (std::vector<bool>{false, true, true})) << "out from under it";
  arm.GetTransform().SetParent(&shelf.GetTransform());
  EXPECT_EQ(active({&arm, &hand}), (std::vector<bool>{false, false})) << "under another hidden one";
  shelf.SetActive(true);
  EXPECT_EQ(active({&arm, &hand}), (std::vector<bool>{true, true}));
  // The arm now hangs under the active shelf, so its own flag is what hides it and the hand;
  // switching the base on has no effect on them.
  arm.SetActive(false);
  base.SetActive(true);
  EXPECT_EQ(active({&base, &arm, &hand}), (std::vector<bool>{true, false, false}));

  GameObject& crate = Instantiate(prototype);
  GameObject& crateLid = crate.GetTransform().GetChild(0)->GetGameObject();
  EXPECT_EQ(active({&crate, &crateLid}), (std::vector<bool>{true, false})) << "a copy has its template's flags";
  // Makes the lid differ from its template, so reuse from the pool has a flag to put back.
  crateLid.SetActive(true);
  Destroy(crate);
  world.Frame();
  ASSERT_EQ(world.PooledCount(prototype), 1u);
  GameObject& again = Instantiate(prototype);
  EXPECT_EQ(&again, &crate);
  EXPECT_EQ(active({&again, &crateLid}), (std::vector<bool>{true, false})) << "a pooled copy is set as its template";
  again.GetTransform().SetParent(&shelf.GetTransform());
  shelf.SetActive(false);
  EXPECT_FALSE(again.ActiveInHierarchy()) << "a copy under a hidden parent";
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
  world.CreateObject("spawner").AddComponent<Spawner>();
  world.Frame();
  // The frame's Start phase was over when the object appeared, but LateUpdate was still to come. A
  // component can therefore get LateUpdate before its Start.
  EXPECT_EQ(CallLog::Log(), (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.LateUpdate"}));
  world.Frame();
  EXPECT_EQ(IndexOf("late.Start"), 3);
}

TEST_F(LifecycleTest, PersistentObjectSurvivesSceneChange) {
  auto& kept = world.CreateObject("kept");
  DontDestroyOnLoad(kept);
  // Both Refs are taken before the change, so they tell whether the original objects survived, not
  // whether others of the same name exist.
  Ref<GameObject> keptRef(&kept), goneRef(&world.CreateObject("gone"));
  bool built = false;
  world.RequestSceneChange([&] {
    built = true;
    world.CreateObject("fresh");
  });
  // The requested change is carried out inside this call: the old scene goes and the builder runs
  // before it returns.
  world.Frame();
  EXPECT_TRUE(built);
  EXPECT_TRUE(keptRef);
  EXPECT_FALSE(goneRef);
  EXPECT_NE(world.Find("fresh"), nullptr);
}

TEST_F(LifecycleTest, GetComponentSearchesChildrenAndParents) {
  auto& root = world.CreateObject("root");
  auto& middle = world.CreateObject("middle", &root.GetTransform());
  auto& leaf = world.CreateObject("leaf", &middle.GetTransform());
  auto& log = leaf.AddComponent<CallLog>();
  // Looks at the object itself and not below it, unlike the search in children that follows.
  EXPECT_EQ(root.GetComponent<CallLog>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<CallLog>(), &log);
  EXPECT_EQ(leaf.GetComponentInParent<CallLog>(), &log);
  EXPECT_EQ(world.Find("root/middle/leaf"), &leaf);
  leaf.SetActive(false);
  // The search in children skips an inactive object unless true is passed.
  EXPECT_EQ(root.GetComponentInChildren<CallLog>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<CallLog>(true), &log);
}

TEST_F(LifecycleTest, GetComponentFindsBaseClassesAndInterfaces) {
  auto& pack = world.CreateObject("pack");
  Flyer& flyer = pack.AddComponent<Flyer>();
  Walker& walker = pack.AddComponent<Walker>();
  Turret& turret = world.CreateObject("tower").AddComponent<Turret>();
  for (int pass = 0; pass < 2; ++pass) {  // the second pass asks what the first remembered
    SCOPED_TRACE(pass);
    EXPECT_EQ(pack.GetComponent<Creature>(), &flyer) << "the first in creation order";
    EXPECT_EQ(pack.GetComponents<Creature>(), (std::vector<Creature*>{&flyer, &walker}));
    EXPECT_EQ(pack.GetComponent<Walker>(), &walker);
    EXPECT_EQ(pack.GetComponent<Hurtable>(), static_cast<Hurtable*>(&walker));
    // The cast moves the pointer to the Hurtable part of the object, which is the address the
    // lookup must return.
    EXPECT_EQ(turret.GetComponent<Hurtable>(), static_cast<Hurtable*>(&turret)) << "the interface sits elsewhere in a Turret";
    EXPECT_EQ(turret.GetComponent<Creature>(), nullptr);
    // A virtual call through the result would go astray if the lookup handed back the component's
    // address unadjusted.
    EXPECT_EQ(turret.GetComponent<Hurtable>()->Health(), 9);
  }
}

}  // namespace
