/*
 * Checks geometry that depends on more than a mesh: the shadow spot under a caster, the pose a
 * clip adds to a branch of objects, and the band drawn along a line. The shadow and ribbon tests
 * pass plain values to free functions. The pose test needs a running world, because the clip has
 * to advance before SceneContents gathers the poses.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/LineRibbon.h"
#include "engine/render/SceneContents.h"

namespace {

// Scales first and then moves, so the size does not stretch the position: centre y 0.5 with height
// 1 spans 0 to 1, standing on the ground.
glm::mat4 BoxAt(glm::vec3 centre, glm::vec3 size) { return glm::scale(glm::translate(glm::mat4(1), centre), size); }

const glm::vec3 kNoon(0, 1, 0);

}  // namespace

TEST(BlobShadow, SpotsSitUnderCastersAndFadeWithHeight) {
  const auto standing = engine::FootprintOf(BoxAt({2, 0.5f, 3}, {1, 1, 1}), kNoon, 0.6f);
  ASSERT_TRUE(standing);
  EXPECT_EQ(standing->centre, glm::vec2(2, 3));
  EXPECT_GT(standing->radius.x, 0.5f) << "a little wider than the body";
  EXPECT_FLOAT_EQ(standing->strength, 0.6f);
  // The same box with its underside raised from 0 to 1.5.
  const auto hovering = engine::FootprintOf(BoxAt({2, 2.0f, 3}, {1, 1, 1}), kNoon, 0.6f);
  ASSERT_TRUE(hovering);
  EXPECT_LT(hovering->strength, standing->strength);
  EXPECT_FALSE(engine::FootprintOf(BoxAt({0, 5, 0}, {1, 1, 1}), kNoon, 0.6f)) << "too high";
  // The slab's top is exactly at ground level: -0.05 plus half of 0.1.
  EXPECT_FALSE(engine::FootprintOf(BoxAt({0, -0.05f, 0}, {60, 0.1f, 60}), kNoon, 0.6f)) << "a floor casts nothing";
  // Points towards a sun 45 degrees up on the +x side. Followed down the ray, the box's centre at
  // height 1 meets the ground near x -1; only the sign is checked.
  const auto lowSun = engine::FootprintOf(BoxAt({0, 1, 0}, {1, 2, 1}), glm::normalize(glm::vec3(1, 1, 0)), 0.6f);
  ASSERT_TRUE(lowSun);
  EXPECT_LT(lowSun->centre.x, 0) << "a shadow falls away from the sun";
}

TEST(ClipPoses, AClipMovesItsTargetAndWhatHangsBelow) {
  engine::World world;
  engine::GameObject& enemy = world.CreateObject("Enemy");
  // Moved and turned so that mixing up local and world space would show: the claw's local z offset
  // runs along world x.
  enemy.GetTransform().SetPosition({10, 0, 0});
  enemy.GetTransform().SetEulerAngles({0, 90, 0});
  engine::GameObject& body = world.CreateObject("Body", &enemy.GetTransform());
  engine::GameObject& claw = world.CreateObject("Claw", &body.GetTransform());
  claw.GetTransform().SetLocalPosition({0, 0, 1});
  engine::GameObject& bystander = world.CreateObject("Rock");
  enemy.SetActive(false);  // wakes with its clip set, as a template's copy does
  auto& animator = enemy.AddComponent<engine::Animator>();
  animator.idleClip = engine::ClipKind::Lunge;
  animator.idleClipDuration = 1.0f;
  animator.clipTarget.Reset(&body.GetTransform());
  enemy.SetActive(true);
  world.RunFrames(15);  // a quarter into the lunge
  ASSERT_EQ(animator.CurrentClip(), engine::ClipKind::Lunge);

  engine::SceneContents contents = engine::SceneContents::Gather(world);
  const glm::mat4 clawWorld = claw.GetTransform().LocalToWorld();
  // Column 3 of the matrix is its translation, the claw's posed position.
  const glm::vec3 posed(contents.poses.Apply(claw.GetTransform(), clawWorld)[3]);
  // The pose goes between the body's world matrix and the claw's local position, so it acts in the
  // body's own space and carries along what hangs below.
  const glm::vec3 expected(body.GetTransform().LocalToWorld() * animator.CurrentPose().Matrix() *
                           glm::vec4(claw.GetTransform().LocalPosition(), 1));
  EXPECT_LT(glm::distance(posed, expected), 1e-4f);
  EXPECT_GT(glm::distance(posed, glm::vec3(clawWorld[3])), 0.05f) << "the claw moved with the body";
  const glm::mat4 rock = bystander.GetTransform().LocalToWorld();
  // Compared exactly: an object outside the clip's branch gets its matrix back untouched.
  EXPECT_EQ(contents.poses.Apply(bystander.GetTransform(), rock), rock);
}

TEST(LineRibbon, BandFacesTheEyeAndTilesAlongItsLength) {
  const glm::vec3 eye(0, 10, 0);
  const engine::MeshData ribbon = engine::BuildLineRibbon({{0, 0, 0}, {4, 0, 0}}, 0.5f, false, eye);
  ASSERT_EQ(ribbon.vertices.size(), 4u);
  ASSERT_EQ(ribbon.TriangleCount(), 2u);
  const glm::vec3 across = ribbon.vertices[1].position - ribbon.vertices[0].position;
  EXPECT_NEAR(glm::length(across), 0.5f, 1e-5f);
  EXPECT_NEAR(across.y, 0, 1e-5f) << "seen from above, the band lies flat";
  // Length over width: 4 / 0.5 = 8 repeats.
  EXPECT_FLOAT_EQ(ribbon.vertices[2].uv.x, 8.0f) << "four metres of half-metre squares";
  // A single point has no direction, so it yields an empty mesh.
  EXPECT_EQ(engine::BuildLineRibbon({{1, 1, 1}}, 0.5f, false, eye).TriangleCount(), 0u);
  // Three points make two stretches when open and three when closed, at two triangles each.
  EXPECT_EQ(engine::BuildLineRibbon({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, 0.2f, true, eye).TriangleCount(), 6u)
      << "a loop closes back to its start";
}
