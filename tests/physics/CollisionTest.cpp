/*
 * Checks what solid contacts report to each side and how bodies are pushed apart. PhysicsScene
 * creates the bodies, with a ContactLog on each, and Step runs the physics directly in fixed steps
 * of 0.02 s. Each test sets velocities, steps long enough for the contact to happen, then reads
 * the logs and final positions.
 */
#include "PhysicsScene.h"

using namespace engine;

namespace {

using CollisionTest = PhysicsScene;

TEST_F(CollisionTest, BothSidesHearTheOtherPartyThePointAndTheirOwnNormal) {
  // The wall's top is at y = 1 and the ball's centre at 1.5, yet the contact is expected to be
  // purely horizontal: the normal has no y part and the ball keeps its height.
  GameObject& wall = Box("Wall", {0, 0, 0}, {1, 2, 4});
  GameObject& ball = Ball("Ball", {-2, 1.5f, 0});
  Body(ball).SetVelocity({3, 0, 0});
  Step(40);  // hits at about 0.33 s, then rests against the wall

  // An assert rather than an expect, because the entries are indexed just below.
  ASSERT_EQ(Log(ball).hits.size(), 1u) << "one enter per pair while the contact lasts";
  ASSERT_EQ(Log(wall).hits.size(), 1u);
  const Collision& seenByBall = Log(ball).hits[0];
  const Collision& seenByWall = Log(wall).hits[0];

  EXPECT_EQ(seenByBall.gameObject, &wall);
  EXPECT_EQ(seenByBall.collider, wall.GetComponent<Collider>());
  EXPECT_EQ(seenByBall.rigidbody, nullptr) << "the wall is static";
  EXPECT_EQ(seenByBall.thisCollider, ball.GetComponent<Collider>());
  EXPECT_EQ(seenByWall.gameObject, &ball);
  EXPECT_EQ(seenByWall.rigidbody, &Body(ball));

  EXPECT_NEAR(seenByBall.point.x, -0.5f, 0.05f) << "on the wall's face";
  EXPECT_NEAR(seenByBall.point.z, 0.0f, 0.05f);
  EXPECT_NEAR(seenByBall.normal.x, -1.0f, 1e-4f) << "from the wall towards the ball";
  EXPECT_NEAR(seenByWall.normal.x, 1.0f, 1e-4f) << "from the ball towards the wall";
  EXPECT_FLOAT_EQ(seenByBall.normal.y, 0.0f);
  // This is the approach speed, although the ball has been stopped by the time the log is read.
  EXPECT_NEAR(seenByBall.relativeSpeed, 3.0f, 1e-3f);
  EXPECT_FLOAT_EQ(seenByWall.relativeSpeed, seenByBall.relativeSpeed);

  EXPECT_NEAR(ball.GetTransform().Position().x, -1.0f, 0.02f) << "stopped by the wall";
  EXPECT_FLOAT_EQ(ball.GetTransform().Position().y, 1.5f) << "the height is the game's";
}

TEST_F(CollisionTest, RelativeSpeedAddsUpForBodiesMeetingHeadOn) {
  GameObject& left = Ball("Left", {-2, 0, 0});
  GameObject& right = Ball("Right", {2, 0, 0});
  Body(left).SetVelocity({2, 0, 0});
  Body(right).SetVelocity({-4, 0, 0});
  // The gap between the surfaces is 4 - 2 * 0.5 = 3, closed at 2 + 4 = 6 per second, so they meet
  // after 0.5 s, or 25 steps.
  Step(40);

  ASSERT_EQ(Log(left).hits.size(), 1u);
  EXPECT_NEAR(Log(left).hits[0].relativeSpeed, 6.0f, 1e-3f);
  EXPECT_NEAR(Log(left).hits[0].normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(Log(left).Count("enter Right"), 0) << "solid bodies do not report trigger calls";
}

// A creature at rest stands like a post: one running into it stops there,
// and two at rest do not push each other apart.
TEST_F(CollisionTest, ABodyAtRestIsNotPushedAndMeetsNoneAtRest) {
  GameObject& post = Ball("Post", {0, 0, 0});
  GameObject& runner = Ball("Runner", {-3, 0, 0});
  // The centres are 0.8 apart and the radii add up to 1, so this ball overlaps the post by 0.2
  // from the start.
  GameObject& neighbour = Ball("Neighbour", {0.8f, 0, 0});
  Body(post).SetAtRest(true);
  Body(neighbour).SetAtRest(true);
  Body(runner).SetVelocity({5, 0, 0});
  Step(50);
  // Compared exactly, since a body at rest must not move even slightly.
  EXPECT_EQ(post.GetTransform().Position(), glm::vec3(0, 0, 0));
  EXPECT_EQ(neighbour.GetTransform().Position(), glm::vec3(0.8f, 0, 0)) << "overlapping, and still not pushed";
  EXPECT_LT(runner.GetTransform().Position().x, -0.9f) << "stopped against the post";
  // The post logs the runner alone; its standing overlap with the neighbour is not reported.
  EXPECT_EQ(Log(post).calls, std::vector<std::string>{"hit Runner"});
  // The neighbour stays at rest: waking one of the pair is enough for the overlap to count.
  Body(post).SetAtRest(false);
  Step(10);
  EXPECT_GT(glm::length(post.GetTransform().Position()), 0.05f) << "woken, the overlap pushes it off";
}

TEST_F(CollisionTest, TriggersDoNotCollide) {
  GameObject& zone = Box("Zone", {0, 0, 0}, {1, 1, 1}, BodyKind::Static, true);
  GameObject& ball = Ball("Ball", {-2, 0, 0});
  Body(ball).SetVelocity({3, 0, 0});
  // At 0.06 a step the ball travels 3.6, from x = -2 to 1.6. It touches the zone at x = -1 and is
  // clear of it beyond x = 1, so both calls come within the run.
  Step(60);
  EXPECT_TRUE(Log(ball).hits.empty());
  EXPECT_TRUE(Log(zone).hits.empty());
  EXPECT_EQ(Log(ball).calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));
}

}  // namespace
