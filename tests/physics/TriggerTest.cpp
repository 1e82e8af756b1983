/*
 * Checks the enter and exit calls that triggers deliver: each side hears one enter, then one exit
 * when the contact ends, except that a side which itself goes away is not told. The tests place a
 * trigger and a visitor with the PhysicsScene helpers, change one of them, step, and compare the
 * calls each object's log recorded. Every test runs with triggers inside Box2D and again with them
 * on a queried layer, and both must give the same calls. Two small components change their own
 * collider from inside a call, to cover changes made while calls are still being delivered.
 */
#include <functional>
#include <utility>

#include "PhysicsScene.h"

using namespace engine;

namespace {

// Every case twice: with the triggers in Box2D, and on a queried layer.
class TriggerTest : public PhysicsScene, public ::testing::WithParamInterface<bool> {
 protected:
  TriggerTest() {
    if (GetParam()) QueryTriggers();
  }
};

std::string TriggerMode(bool queried) { return queried ? "Queried" : "InBox2D"; }

TEST_P(TriggerTest, PassingThroughEntersAndExitsOnceOnBothSides) {
  GameObject& zone = Ball("Zone", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  GameObject& runner = Ball("Runner", {-3, 0, 0});
  // Touching lasts while the centres are within 1 + 0.5 = 1.5 m. At 5 m/s the runner is at -0.5
  // after 25 steps, inside, and at 4.5 after 75, well clear.
  Body(runner).SetVelocity({5, 0, 0});

  Step(25);  // 0.5 s: well into the zone
  EXPECT_EQ(Log(zone).calls, std::vector<std::string>{"enter Runner"});
  EXPECT_EQ(Log(runner).calls, std::vector<std::string>{"enter Zone"});

  Step(50);  // and out the far side
  EXPECT_EQ(Log(zone).calls, (std::vector<std::string>{"enter Runner", "exit Runner"}));
  EXPECT_EQ(Log(runner).calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  EXPECT_GT(runner.GetTransform().Position().x, 1.0f) << "a trigger does not stop what passes through";
}

// One side of an overlapping pair goes away; only the other hears the exit.
struct Departure {
  const char* name;
  // Takes the object away in one particular way; it must work on either side of the pair, as the
  // same list serves trigger and visitor.
  std::function<void(World&, GameObject&)> leave;
};

class TriggerDepartureTest : public PhysicsScene,
                             public ::testing::WithParamInterface<std::tuple<Departure, bool, bool>> {
 protected:
  TriggerDepartureTest() {
    if (std::get<2>(GetParam())) QueryTriggers();
  }
};

TEST_P(TriggerDepartureTest, RemainingSideHearsTheExitAndTheLeaverHearsNothing) {
  const auto& [departure, triggerLeaves, queried] = GetParam();
  GameObject& zone = Ball("Zone", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  GameObject& visitor = Ball("Visitor", {0.5f, 0, 0});
  Step();
  ASSERT_EQ(Log(zone).Count("enter Visitor"), 1);
  ASSERT_EQ(Log(visitor).Count("enter Zone"), 1);

  GameObject& leaver = triggerLeaves ? zone : visitor;
  GameObject& stayer = triggerLeaves ? visitor : zone;
  // The name and the calls so far are copied before the departure, as the object may be destroyed
  // by it. The Ref tests false once its log is gone, and the check on the leaver is then skipped.
  const std::string leaverName = leaver.Name();
  const Ref<ContactLog> leaverLog = &Log(leaver);
  const std::vector<std::string> leaverBefore = leaverLog->calls;
  departure.leave(world, leaver);
  world.Frame();  // flushes a destruction; further steps must not repeat the exit
  Step(3);

  EXPECT_EQ(Log(stayer).Count("exit " + leaverName), 1);
  if (leaverLog) {
    EXPECT_EQ(leaverLog->calls, leaverBefore);
  }
}

const Departure kDepartures[] = {
    {"ColliderDisabled", [](World&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }},
    {"ObjectDeactivated", [](World&, GameObject& o) { o.SetActive(false); }},
    {"ObjectDestroyed", [](World& w, GameObject& o) { w.Destroy(&o); }},
    {"ColliderDestroyed", [](World& w, GameObject& o) { w.Destroy(o.GetComponent<Collider>()); }},
    {"ParentDeactivated", [](World& w, GameObject& o) {
       // Here the object is not switched off itself: its collider has to leave because its parent
       // was.
       GameObject& parent = w.CreateObject("Parent");
       o.GetTransform().SetParent(&parent.GetTransform());
       parent.SetActive(false);
     }},
};

// Five departures, either side leaving, both trigger modes: 20 cases, with names such as
// ColliderDisabled_Trigger_Queried.
INSTANTIATE_TEST_SUITE_P(EitherSide, TriggerDepartureTest,
                         ::testing::Combine(::testing::ValuesIn(kDepartures), ::testing::Bool(), ::testing::Bool()),
                         [](const auto& test) {
                           return std::string(std::get<0>(test.param).name) +
                                  (std::get<1>(test.param) ? "_Trigger_" : "_Visitor_") +
                                  TriggerMode(std::get<2>(test.param));
                         });

TEST_P(TriggerTest, ReturningAfterLeavingEntersAgain) {
  GameObject& zone = Ball("Zone", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  GameObject& visitor = Ball("Visitor", {0.5f, 0, 0});
  Step();
  visitor.SetActive(false);
  Step();
  visitor.SetActive(true);
  Step();
  EXPECT_EQ(Log(zone).calls, (std::vector<std::string>{"enter Visitor", "exit Visitor", "enter Visitor"}));
  // Two enters and no exit between them: the visitor was the one that left, so it is not told.
  EXPECT_EQ(Log(visitor).calls, (std::vector<std::string>{"enter Zone", "enter Zone"}));
}

// A creature resting in a pool falls asleep; put somewhere else, it has left.
TEST_P(TriggerTest, ASleepingBodyPutElsewhereLeavesTheZone) {
  GameObject& zone = Ball("Zone", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  GameObject& sleeper = Ball("Sleeper", {0.3f, 0, 0});
  Step(200);  // 4 s at rest: long enough to sleep
  // Box2D does not update contacts between a sleeping body and a static one, so the move itself
  // has to bring the pair back under test for the exit to be heard.
  Body(sleeper).SetPosition({10, 0, 0});
  Step();
  EXPECT_EQ(Log(zone).calls, (std::vector<std::string>{"enter Sleeper", "exit Sleeper"}));
}

// A creature put at rest in a pool, and woken there, never left it; it leaves
// when it runs out, or when the pool goes away or moves off while it rests.
TEST_P(TriggerTest, ABodyAtRestGoesOnTouchingWhatItTouchedUntilTheyPart) {
  GameObject& zone = Ball("Zone", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  GameObject& rester = Ball("Rester", {0.5f, 0, 0});
  Step();
  // Neither switch may be taken for a departure or an arrival, so ten steps later the logs still
  // hold the single enter.
  Body(rester).SetAtRest(true);
  Step(5);
  Body(rester).SetAtRest(false);
  Step(5);
  EXPECT_EQ(Log(zone).calls, std::vector<std::string>{"enter Rester"});
  EXPECT_EQ(Log(rester).calls, std::vector<std::string>{"enter Zone"});
  Body(rester).SetVelocity({10, 0, 0});
  Step(25);
  EXPECT_EQ(Log(zone).calls, (std::vector<std::string>{"enter Rester", "exit Rester"}));
  EXPECT_EQ(Log(rester).calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

TEST_P(TriggerTest, ABodyAtRestHearsThePoolItRestsInGoOrMoveOff) {
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved off" : "gone");
    const float x = moved ? 100.0f : 0.0f;  // the two cases far apart
    GameObject& zone = Ball("Zone", {x, 0, 0}, BodyKind::Static, 1.0f, true);
    GameObject& rester = Ball("Rester", {x + 0.5f, 0, 0});
    Step();
    Body(rester).SetAtRest(true);
    Step();
    if (moved) {
      zone.GetTransform().SetPosition({x + 10, 0, 0});
    } else {
      zone.SetActive(false);
    }
    Step();
    EXPECT_EQ(Log(rester).calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
  }
}

// A pool that grows, or appears, around creatures at rest meets them.
TEST_P(TriggerTest, AVolumeGrownOrMadeAroundASleepingBodyMeetsIt) {
  // At 1.6 it lies just outside the pool's reach of 1 + 0.5. Doubling the scale makes that 2 + 0.5
  // = 2.5, so the pool meets the sleeper without either centre moving.
  Ball("Sleeper", {1.6f, 0, 0});
  GameObject& pool = Ball("Pool", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  GameObject& late = Ball("Late", {-5, 0, 0}, BodyKind::Static, 1.0f, true);
  late.GetComponent<Collider>()->SetEnabled(false);
  Step(200);  // 4 s at rest: long enough to sleep
  pool.GetTransform().SetLocalScale(glm::vec3(2));
  pool.GetComponent<Collider>()->FitToScale();
  late.GetTransform().SetPosition({1.6f, 0, 0});
  late.GetComponent<Collider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(Log(pool).calls, std::vector<std::string>{"enter Sleeper"});
  EXPECT_EQ(Log(late).calls, std::vector<std::string>{"enter Sleeper"});
}

// Turns its own collider off on the first enter it hears.
struct ShutsOnEnter : Component {
  ENGINE_COMPONENT(ShutsOnEnter)
  void OnTriggerEnter(Collider&) override { GetComponent<Collider>()->SetEnabled(false); }
};

// The four visitors start inside the trap and arrive in the same step, so the collider goes off
// while enters for others may still be waiting. A visitor may hear enter and exit, or neither,
// depending on whether its enter was delivered in time; the counts just have to match.
TEST_P(TriggerTest, LeavingDuringDeliveryKeepsEveryEnterMatchedByOneExit) {
  GameObject& trap = Ball("Trap", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  trap.AddComponent<ShutsOnEnter>();
  std::vector<GameObject*> visitors;
  for (int i = 0; i < 4; ++i) visitors.push_back(&Ball("V" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0.3f}));
  Step(3);

  EXPECT_FALSE(trap.GetComponent<Collider>()->IsInWorld());
  for (GameObject* visitor : visitors) {
    const ContactLog& log = Log(*visitor);
    EXPECT_EQ(log.Count("enter Trap"), log.Count("exit Trap")) << visitor->Name() << " heard an unmatched call";
    EXPECT_EQ(Log(trap).Count("exit " + visitor->Name()), 0) << "the side that left hears no exit";
  }
  EXPECT_EQ(Log(trap).Count("enter V0") + Log(trap).Count("enter V1") + Log(trap).Count("enter V2") +
                Log(trap).Count("enter V3"),
            1)
      << "the trap shut after its first enter";
}

// Rebuilds its collider's shape in the middle of delivery by setting the centre, on the first
// enter alone. std::exchange sets the flag and returns its old value before SetCenter runs, so the
// enters of the new shape do not rebuild it again.
struct RemadeOnFirstEnter : Component {
  ENGINE_COMPONENT(RemadeOnFirstEnter)
  bool remade = false;
  void OnTriggerEnter(Collider&) override {
    if (!std::exchange(remade, true)) GetComponent<Collider>()->SetCenter({0, 0, 0});
  }
};

TEST_P(TriggerTest, RemadeDuringDeliveryHearsEachContactOfItsNewShapeOnce) {
  GameObject& zone = Ball("Zone", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  zone.AddComponent<RemadeOnFirstEnter>();
  std::vector<GameObject*> visitors;
  for (int i = 0; i < 3; ++i) visitors.push_back(&Ball("V" + std::to_string(i), {0.2f * static_cast<float>(i), 0, 0.3f}));
  Step(3);

  for (GameObject* visitor : visitors) {
    const ContactLog& log = Log(*visitor);
    // A visitor told of the old shape can hear enter, exit, enter, and 2 - 1 = 1; one still
    // waiting hears just the new shape's enter, 1 - 0 = 1. Either way it ends up inside once.
    EXPECT_EQ(log.Count("enter Zone") - log.Count("exit Zone"), 1) << visitor->Name() << " is inside once";
    EXPECT_EQ(Log(zone).Count("enter " + visitor->Name()) - Log(zone).Count("exit " + visitor->Name()), 1);
  }
  EXPECT_EQ(Log(*visitors[1]).Count("enter Zone"), 1) << "an enter of the old shape, not yet heard, is dropped";
}

TEST_P(TriggerTest, ChildColliderReportsToItsOwnObjectAndToTheBodysObject) {
  GameObject& soldier = Bare("Soldier", {0, 0, 0}, BodyKind::Dynamic);
  GameObject& hitbox = world.CreateObject("Hitbox", &soldier.GetTransform());
  hitbox.GetTransform().SetLocalPosition({2, 0, 0});
  hitbox.AddComponent<ContactLog>();
  // The layer is set before the collider is added, so in the queried mode the trigger starts out
  // there. Having no Rigidbody of its own, the hitbox belongs to the soldier's body, and both logs
  // get the call.
  hitbox.SetLayer(TriggerLayer());
  hitbox.AddComponent<SphereCollider>().SetIsTrigger(true);
  GameObject& pickup = Ball("Pickup", {2, 0, 0}, BodyKind::Static, 0.3f);

  Step();
  EXPECT_EQ(Log(hitbox).calls, std::vector<std::string>{"enter Pickup"});
  EXPECT_EQ(Log(soldier).calls, std::vector<std::string>{"enter Pickup"});
  EXPECT_EQ(Log(pickup).calls, std::vector<std::string>{"enter Hitbox"}) << "the other side sees the child collider";
  EXPECT_EQ(hitbox.GetComponent<Collider>()->AttachedRigidbody(), &Body(soldier));

  Body(soldier).SetVelocity({0, 0, 10});
  Step(10);
  EXPECT_EQ(Log(soldier).Count("exit Pickup"), 1) << "the child collider moves with its body";
  EXPECT_NEAR(hitbox.GetTransform().Position().z, 2.0f, 1e-4f);
}

// Which pairs of body kinds meet when one side is a trigger. Box2D itself
// pairs nothing without a dynamic side.
struct KindPair {
  BodyKind trigger;
  BodyKind other;
  bool meet;
};

class TriggerKindTest : public PhysicsScene, public ::testing::WithParamInterface<std::tuple<KindPair, bool>> {
 protected:
  TriggerKindTest() {
    if (std::get<1>(GetParam())) QueryTriggers();
  }
};

TEST_P(TriggerKindTest, TriggerMeetsUnlessBothAreStatic) {
  const KindPair pair = std::get<0>(GetParam());
  GameObject& zone = Ball("Zone", {-3, 0, 0}, pair.trigger, 1.0f, true);
  GameObject& other = Box("Other", {0, 0, 0}, {1, 1, 1}, pair.other);
  // The gap is 3 - 1 - 0.5 = 1.5 m and a kinematic side covers 2.4 m in 20 steps. When both are
  // kinematic they have passed through each other by then, so the test counts enters and not what
  // is touching at the end.
  if (pair.trigger == BodyKind::Kinematic) Body(zone).SetVelocity({6, 0, 0});
  if (pair.other == BodyKind::Kinematic) Body(other).SetVelocity({-6, 0, 0});
  // Neither side can be given a speed here, so the zone is put right onto the box to make them
  // overlap.
  if (pair.trigger == BodyKind::Static && pair.other == BodyKind::Static) zone.GetTransform().SetPosition({0, 0, 0});

  Step(20);
  EXPECT_EQ(Log(zone).Count("enter Other"), pair.meet ? 1 : 0);
  EXPECT_EQ(Log(other).Count("enter Zone"), pair.meet ? 1 : 0);
  if (pair.trigger == BodyKind::Kinematic) {
    EXPECT_NEAR(zone.GetTransform().Position().x, -3 + 6 * 0.4f, 1e-3f) << "the sensors ride with their body";
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, TriggerKindTest,
                         ::testing::Combine(::testing::Values(KindPair{BodyKind::Kinematic, BodyKind::Static, true},
                                                              KindPair{BodyKind::Kinematic, BodyKind::Kinematic, true},
                                                              KindPair{BodyKind::Static, BodyKind::Kinematic, true},
                                                              KindPair{BodyKind::Kinematic, BodyKind::Dynamic, true},
                                                              KindPair{BodyKind::Static, BodyKind::Static, false}),
                                            ::testing::Bool()));

TEST_P(TriggerTest, RemovingTheRigidbodyAloneLeavesAStaticColliderBehind) {
  GameObject& zone = Ball("Zone", {0, 0, 0}, BodyKind::Static, 1.0f, true);
  GameObject& crate = Ball("Crate", {3, 0, 0});
  // The removal takes effect in Frame. The collider then stands alone as static, so putting it on
  // the zone's centre must bring no call, where a crate with a body would have entered.
  world.Destroy(crate.GetComponent<Rigidbody>());
  world.Frame();

  EXPECT_TRUE(crate.GetComponent<Collider>()->IsInWorld());
  EXPECT_EQ(crate.GetComponent<Collider>()->AttachedRigidbody(), nullptr);
  EXPECT_EQ(physics.OverlapSphere({3, 0, 0}, 0.1f).size(), 1u);
  crate.GetTransform().SetPosition({0, 0, 0});
  Step(5);
  EXPECT_TRUE(Log(zone).calls.empty()) << "two static colliders never meet";
}

INSTANTIATE_TEST_SUITE_P(Modes, TriggerTest, ::testing::Bool(),
                         [](const auto& test) { return TriggerMode(test.param); });

}  // namespace
