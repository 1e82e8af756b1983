/*
 * Checks how a Rigidbody answers forces, gravity, moves, turns, constraints and collisions,
 * through the poses and speeds read back after fixed steps. The tests set up objects, act on a
 * body or its Transform, call Step and compare with values worked out from a step of 0.02 s. Poses
 * can be written from both sides, by the Transform and by the body, and a step must reconcile the
 * two. Motion in x and z and the turn about y belong to Box2D, while height is integrated apart
 * from it.
 */
#include <cmath>

#include "PhysicsScene.h"

using namespace engine;

namespace {

using RigidbodyTest = PhysicsScene;

constexpr float kStep = Time::kFixedStep;

// A push of (2, 2, 0) on a body of 2 kg at rest, in each mode. The planar
// part goes through Box2D, the vertical part through our own integration;
// both must agree.
struct ForceCase {
  ForceMode mode;
  float speedAfterOneStep;
};

class ForceModeTest : public PhysicsScene, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, GivesTheSpeedOfItsModeOnceAlongEveryAxis) {
  const ForceCase push = GetParam();
  GameObject& crate = Ball("Crate", {0, 5, 0});
  Rigidbody& body = Body(crate);
  body.SetMass(2);
  body.AddForce({2, 2, 0}, push.mode);
  Step();
  EXPECT_NEAR(body.Velocity().x, push.speedAfterOneStep, 1e-5f);
  EXPECT_NEAR(body.Velocity().y, push.speedAfterOneStep, 1e-5f);
  EXPECT_FLOAT_EQ(body.Velocity().z, 0.0f);
  // The place moves by the speed reached at the end of the step, not the one at its start: for
  // Impulse, 1 m/s gives 0.02 m in the first step.
  EXPECT_NEAR(crate.GetTransform().Position().x, push.speedAfterOneStep * kStep, 1e-5f);
  EXPECT_NEAR(crate.GetTransform().Position().y, 5 + push.speedAfterOneStep * kStep, 1e-5f);

  Step();
  EXPECT_NEAR(body.Velocity().x, push.speedAfterOneStep, 1e-5f) << "a push acts once";
  EXPECT_NEAR(body.Velocity().y, push.speedAfterOneStep, 1e-5f);
}

// With a push of 2 on 2 kg the four modes give 0.02, 0.04, 1 and 2 m/s, all different, so a mode
// treated as another one fails.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 2.0f / 2 * kStep},
                                           ForceCase{ForceMode::Acceleration, 2.0f * kStep},
                                           ForceCase{ForceMode::Impulse, 2.0f / 2},
                                           ForceCase{ForceMode::VelocityChange, 2.0f}));

TEST_F(RigidbodyTest, KinematicAndSimulatedBodiesIgnoreForcesTheyCannotTake) {
  GameObject& turret = Ball("Turret", {0, 0, 0}, BodyKind::Kinematic);
  Body(turret).AddForce({5, 0, 0}, ForceMode::VelocityChange);
  GameObject& shell = Ball("Shell", {4, 0, 0});
  Body(shell).SetEnabled(false);
  Body(shell).AddForce({5, 0, 0}, ForceMode::Force);
  // The body is disabled for both calls, each on its own axis so the results can be told apart:
  // the force on x is dropped, the velocity change on z survives until the body is enabled.
  Body(shell).AddForce({0, 0, 3}, ForceMode::VelocityChange);
  Body(shell).SetEnabled(true);
  Step();
  EXPECT_EQ(Body(turret).Velocity(), glm::vec3(0));
  EXPECT_NEAR(Body(shell).Velocity().x, 0.0f, 1e-6f) << "a force on a body out of the world is lost";
  EXPECT_NEAR(Body(shell).Velocity().z, 3.0f, 1e-6f) << "a velocity change is kept for when it returns";
}

TEST_F(RigidbodyTest, GravityPullsABodyDownUntilItRestsOnTheGround) {
  GameObject& crate = Ball("Crate", {1, 5, 0});
  GameObject& balloon = Ball("Balloon", {-1, 5, 0});
  Body(crate).SetUseGravity(true);

  Step(25);  // 0.5 s
  // Distance fallen from rest, half g times t squared: about 1.2 m for g near 9.8. Stepping with
  // the end speed falls about 0.05 m further over 25 steps, which the tolerance of 0.1 allows for.
  const float fallen = 0.5f * Rigidbody::kGravity * 0.5f * 0.5f;
  EXPECT_NEAR(crate.GetTransform().Position().y, 5 - fallen, 0.1f);
  EXPECT_LT(Body(crate).Velocity().y, -4.5f);

  Step(50);  // it lands after about 1 s
  // The ground stops the object's own position at y = 0, not the underside of its ball.
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 0.0f);
  EXPECT_FLOAT_EQ(Body(crate).Velocity().y, 0.0f);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().x, 1.0f) << "falling does not move it in plan";
  EXPECT_FLOAT_EQ(balloon.GetTransform().Position().y, 5.0f) << "without gravity the height stays";

  Step(10);
  EXPECT_FLOAT_EQ(crate.GetTransform().Position().y, 0.0f) << "and it stays on the ground";
}

TEST_F(RigidbodyTest, KinematicMovePositionArrivesInOneStepAndPushesWhatIsInTheWay) {
  GameObject& plough = Box("Plough", {0, 0, 0}, {1, 1, 2}, BodyKind::Kinematic);
  GameObject& scorpion = Ball("Scorpion", {1.2f, 0, 0});
  for (int i = 1; i <= 25; ++i) {
    // Each step asks for 0.04 m more, ending at x = 1. The plough's half width and the ball's
    // radius add 0.5 each, so the scorpion must end near 2, with 0.02 allowed for the slight
    // overlap Box2D tolerates. Touching begins near plough x = 0.2 and goes on, yet it counts as
    // one hit.
    const float x = 0.04f * static_cast<float>(i);
    Body(plough).MovePosition({x, 0.5f, 0});
    Step();
    ASSERT_NEAR(plough.GetTransform().Position().x, x, 1e-4f) << "step " << i;
  }
  EXPECT_FLOAT_EQ(plough.GetTransform().Position().y, 0.5f);
  EXPECT_EQ(Body(plough).Velocity(), glm::vec3(0)) << "a move leaves no lasting speed";
  EXPECT_GT(scorpion.GetTransform().Position().x, 1.0f + 0.5f + 0.5f - 0.02f) << "pushed ahead of the plough";
  EXPECT_EQ(Log(scorpion).Count("hit Plough"), 1);
}

TEST_F(RigidbodyTest, MoveRotationArrivesInOneStep) {
  GameObject& turret = Box("Turret", {0, 0, 0}, {1, 1, 3}, BodyKind::Kinematic);
  turret.GetTransform().SetEulerAngles({0, 170, 0});
  Step();
  // From 170 to -170 is 20 degrees across the wrap at 180, where subtracting the raw angles would
  // give -340.
  Body(turret).MoveRotation(Transform::FromEuler({0, -170, 0}));
  Step();
  // The absolute value is needed because a quaternion and its negative are the same rotation, with
  // dot products of 1 and -1.
  EXPECT_NEAR(std::abs(glm::dot(turret.GetTransform().Rotation(), Transform::FromEuler({0, -170, 0}))), 1.0f, 1e-6f);
  EXPECT_FLOAT_EQ(Body(turret).AngularVelocity(), 0.0f);
}

TEST_F(RigidbodyTest, PosesFlowBothWaysBetweenTransformsAndBodies) {
  GameObject& runner = Ball("Runner", {0, 0, 0});
  Body(runner).SetVelocity({1, 0, 2});
  Body(runner).SetAngularVelocity(1);
  Step();
  EXPECT_NEAR(runner.GetTransform().Position().x, 0.02f, 1e-5f);
  EXPECT_NEAR(runner.GetTransform().Position().z, 0.04f, 1e-5f);
  EXPECT_NEAR(glm::radians(runner.GetTransform().EulerAngles().y), 0.02f, 1e-4f) << "positive about +y";

  // The game teleports it; the body carries on from there at its speed.
  runner.GetTransform().SetPosition({10, 0, 10});
  Step();
  EXPECT_NEAR(runner.GetTransform().Position().x, 10.02f, 1e-4f);
  EXPECT_NEAR(Body(runner).Position().z, 10.04f, 1e-4f);

  // A static collider moved by the game is found where it now stands.
  GameObject& rock = Ball("Rock", {0, 0, 0}, BodyKind::Static);
  rock.GetTransform().SetPosition({-5, 0, 0});
  Step();
  EXPECT_EQ(physics.OverlapSphere({-5, 0, 0}, 0.1f).size(), 1u);
  EXPECT_TRUE(physics.OverlapSphere({0, 0, 0}, 0.1f).empty());
}

TEST_F(RigidbodyTest, ABodyUnderAMovingParentFollowsItsParentsMoves) {
  GameObject& squad = world.CreateObject("Squad");
  squad.GetTransform().SetPosition({5, 0, 0});
  squad.GetTransform().SetEulerAngles({0, 90, 0});
  GameObject& member = Ball("Member", {0, 0, 0});
  // Passing false keeps the local pose, so the member jumps to the squad's place at x = 5. Its
  // velocity stays in world axes: despite the squad's quarter turn it moves 0.02 along world x.
  member.GetTransform().SetParent(&squad.GetTransform(), false);
  Body(member).SetVelocity({1, 0, 0});
  Step();
  EXPECT_NEAR(member.GetTransform().Position().x, 5.02f, 1e-4f);
  // The member's offset of 0.02 moves with the squad to -5 + 0.02 = -4.98, and the step's own
  // motion adds 0.02 to give -4.96. Going by the body's old place instead would lose the squad's
  // move.
  squad.GetTransform().SetPosition({-5, 0, 0});
  Step();
  EXPECT_NEAR(member.GetTransform().Position().x, -4.96f, 1e-4f) << "carried along, then one more step";
  EXPECT_NEAR(Body(member).Position().x, -4.96f, 1e-4f);
}

struct ConstraintCase {
  const char* name;
  RigidbodyConstraints frozen;
  bool movesInX, movesInZ, turns;
};

class ConstraintTest : public PhysicsScene, public ::testing::WithParamInterface<ConstraintCase> {};

TEST_P(ConstraintTest, FrozenAxesHoldAgainstAGlancingBlow) {
  const ConstraintCase c = GetParam();
  GameObject& post = Box("Post", {0, 0, 0}, {1, 1, 1}, BodyKind::Dynamic);
  Body(post).SetConstraints(c.frozen);
  // Aimed off the post's centre and at a slant, so that an unfrozen post is pushed along both axes
  // and turned by the same blow.
  GameObject& ram = Ball("Ram", {-2, 0, 0.3f});
  Body(ram).SetMass(5);
  Body(ram).SetVelocity({6, 0, 1.5f});
  Step(30);

  const glm::vec3 at = post.GetTransform().Position();
  // Small thresholds, 0.01 m and 0.5 degrees, stand for not moving, so solver noise on a frozen
  // axis does not count.
  EXPECT_EQ(std::abs(at.x) > 0.01f, c.movesInX) << "x " << at.x;
  EXPECT_EQ(std::abs(at.z) > 0.01f, c.movesInZ) << "z " << at.z;
  EXPECT_EQ(std::abs(post.GetTransform().EulerAngles().y) > 0.5f, c.turns);
}

INSTANTIATE_TEST_SUITE_P(
    Axes, ConstraintTest,
    ::testing::Values(ConstraintCase{"Free", {}, true, true, true},
                      ConstraintCase{"FreezeX", {.freezePositionX = true}, false, true, true},
                      ConstraintCase{"FreezeZ", {.freezePositionZ = true}, true, false, true},
                      ConstraintCase{"FreezeXZ", {.freezePositionX = true, .freezePositionZ = true}, false, false, true},
                      ConstraintCase{"FreezeRotation", {.freezeRotation = true}, true, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RigidbodyTest, MassDecidesWhoGivesWay) {
  GameObject& mantis = Ball("Mantis", {-1, 0, 0});
  GameObject& scorpion = Ball("Scorpion", {1, 0, 0});
  Body(mantis).SetMass(10);
  Body(mantis).SetVelocity({2, 0, 0});
  Body(scorpion).SetVelocity({-2, 0, 0});
  Step(50);
  EXPECT_GT(Body(mantis).Velocity().x, 0.0f) << "the heavy one keeps going";
  EXPECT_GT(Body(scorpion).Velocity().x, 0.0f) << "the light one is thrown back";
}

TEST_F(RigidbodyTest, SwitchingToKinematicKeepsItsCollidersAndItsPlace) {
  GameObject& scorpion = Ball("Scorpion", {3, 0, 0}, BodyKind::Dynamic, 0.5f);
  scorpion.AddComponent<SphereCollider>().SetIsTrigger(true);
  Body(scorpion).SetVelocity({1, 0, 0});
  Step();
  Body(scorpion).SetIsKinematic(true);
  EXPECT_TRUE(Body(scorpion).IsKinematic());
  EXPECT_EQ(physics.OverlapSphere({3.02f, 0, 0}, 0.1f).size(), 2u);
  EXPECT_EQ(scorpion.GetComponents<Collider>()[0]->AttachedRigidbody(), &Body(scorpion));
  EXPECT_EQ(physics.BodyCount(), 1u) << "no static body was left behind";
  Step();
  EXPECT_NEAR(scorpion.GetTransform().Position().x, 3.04f, 1e-4f) << "a kinematic body keeps its speed";
}

TEST_F(RigidbodyTest, TurnsThroughTheTransformReachBox2DWhereAShapeFeelsThem) {
  // A creature faces its target through its Transform every frame.
  GameObject& mantis = Ball("Mantis", {0, 0, 0});
  Body(mantis).SetConstraints({.freezeRotation = true});
  for (int frame = 1; frame <= 5; ++frame) {
    mantis.GetTransform().SetRotation(Transform::FromEuler({0, 30.0f * static_cast<float>(frame), 0}));
    Step();
    // The shape is round and its turning frozen, so no contact in Box2D would show a missed turn;
    // the rotation the body reports must follow all the same.
    EXPECT_NEAR(std::abs(glm::dot(Body(mantis).Rotation(), mantis.GetTransform().Rotation())), 1.0f, 1e-6f);
  }
  Body(mantis).MoveRotation(Transform::FromEuler({0, -170, 0}));
  Step();
  EXPECT_NEAR(std::abs(glm::dot(mantis.GetTransform().Rotation(), Transform::FromEuler({0, -170, 0}))), 1.0f, 1e-6f)
      << "a turn asked of the body starts from where the Transform faced";

  // A plank lying along x, turned to lie along z: only Box2D's turned plank covers the point.
  GameObject& plank = Box("Plank", {10, 0, 0}, {4, 1, 0.2f}, BodyKind::Dynamic);
  Body(plank).SetConstraints({.freezeRotation = true});
  Step();
  plank.GetTransform().SetRotation(Transform::FromEuler({0, 90, 0}));
  Step();
  // The plank reaches 2 m from its centre lengthwise and 0.1 m across: after the turn it covers z
  // = 1.5 and no longer x = 11.5.
  EXPECT_EQ(physics.OverlapSphere({10, 0, 1.5f}, 0.05f).size(), 1u);
  EXPECT_TRUE(physics.OverlapSphere({11.5f, 0, 0}, 0.05f).empty());

  // The round creature's shape moved off its centre: from then on its turns move the shape.
  mantis.GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
  mantis.GetComponent<SphereCollider>()->SetCenter({2, 0, 0});
  Step();
  mantis.GetTransform().SetRotation(Transform::FromEuler({0, 90, 0}));
  Step();
  // A quarter turn about +y carries local +x to world -z, so the shape should now be near (0, 0,
  // -2) and gone from (2, 0, 0).
  EXPECT_EQ(physics.OverlapSphere(mantis.GetTransform().TransformPoint({2, 0, 0}), 0.05f).size(), 1u);
  EXPECT_TRUE(physics.OverlapSphere({2, 0, 0}, 0.05f).empty());
}

// A small fast ball thrown at a thin wall: Box2D moves a body at most 2 m a
// step, so without a sweep it is at 4 m, then past the wall at 6 m.
struct SweepCase {
  const char* name;
  bool ballSweeps;
  bool anotherBodySweeps;
  bool stopsAtTheWall;
};

class ContinuousCollisionTest : public PhysicsScene, public ::testing::WithParamInterface<SweepCase> {};

TEST_P(ContinuousCollisionTest, AFastBodyPassesAThinWallOnlyWhenNoBodyIsSwept) {
  const SweepCase sweep = GetParam();
  Box("Wall", {5, 0, 0}, {0.1f, 1, 10});
  GameObject& ball = Ball("Ball", {0, 0, 0}, BodyKind::Dynamic, 0.1f);
  Body(ball).SetContinuousCollision(sweep.ballSweeps);
  // Far off the ball's path, so it can matter only through its sweep setting: turning that on for
  // this body makes the unswept ball stop too.
  GameObject& mantis = Ball("Mantis", {0, 0, 20});
  Body(mantis).SetContinuousCollision(sweep.anotherBodySweeps);
  // 400 m/s would be 8 m a step; the cap of 2 m puts an unhindered ball at 2, 4 and 6 after the
  // three steps, and the wall spans just 4.95 to 5.05.
  Body(ball).SetVelocity({400, 0, 0});
  Step(3);
  EXPECT_EQ(ball.GetTransform().Position().x < 5, sweep.stopsAtTheWall);
}

INSTANTIATE_TEST_SUITE_P(Bodies, ContinuousCollisionTest,
                         ::testing::Values(SweepCase{"Swept", true, false, true},
                                           SweepCase{"NoneSwept", false, false, false},
                                           SweepCase{"SweptWithAnother", false, true, true}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
