/*
 * Checks generated primitive meshes by their geometry, and the shape keys that decide which
 * renderers can share one. BuildPrimitive works at unit size, so a test that cares about drawn
 * proportions scales the vertices by the renderer's size first. Winding is judged from the
 * triangles themselves, through their face normals and centroids.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/PrimitiveMesh.h"

using engine::MeshKind;
using engine::PrimitiveShape;

namespace {

// The direction follows the winding, so swapping two indices flips it: (0,0,0), (0,0,1), (1,0,0)
// gives (0,1,0), facing up. It is left unnormalised; its length is twice the triangle's area.
glm::vec3 FaceNormal(const engine::MeshData& mesh, size_t triangle) {
  const glm::vec3 a = mesh.vertices[mesh.indices[triangle * 3]].position;
  const glm::vec3 b = mesh.vertices[mesh.indices[triangle * 3 + 1]].position;
  const glm::vec3 c = mesh.vertices[mesh.indices[triangle * 3 + 2]].position;
  return glm::cross(b - a, c - a);
}

glm::vec3 Centroid(const engine::MeshData& mesh, size_t triangle) {
  glm::vec3 sum(0);
  for (size_t k = 0; k < 3; ++k) sum += mesh.vertices[mesh.indices[triangle * 3 + k]].position;
  return sum / 3.0f;
}

}  // namespace

TEST(PrimitiveMesh, EveryShapeFitsTheUnitBoxAndFacesOut) {
  const MeshKind solids[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule, MeshKind::Cone};
  for (MeshKind kind : solids) {
    const engine::MeshData mesh = engine::BuildPrimitive({kind, 10, 0.85f, 2.0f});
    ASSERT_GT(mesh.TriangleCount(), 0u) << static_cast<int>(kind);
    // Starts inside out, so the first vertex sets both ends.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& v : mesh.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
    }
    EXPECT_NEAR(high.y - low.y, 1.0f, 1e-4f) << static_cast<int>(kind);
    EXPECT_LE(glm::max(glm::abs(low), glm::abs(high)).x, 0.5f + 1e-4f);
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
      const glm::vec3 normal = FaceNormal(mesh, t);
      // A triangle with almost no area has no usable direction to test.
      if (glm::length(normal) < 1e-8f) continue;  // a pole's sliver
      // Every solid here is convex about its centre, so outward means away from it.
      EXPECT_GT(glm::dot(normal, Centroid(mesh, t)), 0.0f) << "shape " << static_cast<int>(kind) << " triangle " << t;
    }
  }
  // Flat shapes have no inside to face away from, so their winding is checked against the up axis
  // instead.
  for (MeshKind kind : {MeshKind::Plane, MeshKind::Ring}) {
    const engine::MeshData mesh = engine::BuildPrimitive({kind, 16, 0.5f, 1.0f});
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) EXPECT_GT(FaceNormal(mesh, t).y, 0.0f) << "flat shapes face up";
  }
}

TEST(PrimitiveMesh, RingKeepsItsHole) {
  const engine::MeshData ring = engine::BuildPrimitive({MeshKind::Ring, 24, 0.6f, 1.0f});
  for (const auto& v : ring.vertices) {
    const float radius = glm::length(glm::vec2(v.position.x, v.position.z));
    // The outer radius is 0.5 and the inner one 0.6 * 0.5 = 0.3. A vertex at any other radius
    // would lie in the hole, in the band or outside.
    EXPECT_TRUE(std::abs(radius - 0.3f) < 1e-4f || std::abs(radius - 0.5f) < 1e-4f) << radius;
  }
}

TEST(PrimitiveMesh, StretchedCapsuleKeepsRoundEnds) {
  // Drawn 0.5 wide and 2 tall: its ends are half-spheres of 0.25 m.
  engine::World world;
  engine::MeshRenderer renderer;
  renderer.mesh = MeshKind::Capsule;
  renderer.size = {0.5f, 2.0f, 0.5f};
  const PrimitiveShape shape = engine::ShapeOf(renderer);
  // Height over width: 2 / 0.5.
  EXPECT_FLOAT_EQ(shape.capsuleAspect, 4.0f);
  const engine::MeshData mesh = engine::BuildPrimitive(shape);
  // The top is at 1, half the drawn height, so the cap's centre lies one radius lower, at 0.75.
  const glm::vec3 topCentre(0, 1.0f - 0.25f, 0);
  for (const auto& v : mesh.vertices) {
    const glm::vec3 drawn = v.position * renderer.size;
    // Only vertices above the cap's centre belong to the round end; the sides and the lower end
    // are passed over.
    if (drawn.y <= topCentre.y + 1e-4f) continue;
    EXPECT_NEAR(glm::distance(drawn, topCentre), 0.25f, 1e-4f);
  }
}

TEST(PrimitiveMesh, AlikeRenderersShareAShape) {
  engine::World world;
  engine::MeshRenderer a, b;
  a.mesh = b.mesh = MeshKind::Box;
  a.segments = 5;
  b.segments = 30;
  EXPECT_EQ(engine::ShapeOf(a), engine::ShapeOf(b)) << "a box has no segments";
  a.mesh = b.mesh = MeshKind::Ring;
  // Both are within 0.001 of 0.85, a difference the shape key has to drop for the two to compare
  // equal.
  a.ringInnerRatio = 0.851f;
  b.ringInnerRatio = 0.849f;
  a.segments = b.segments = 24;
  EXPECT_EQ(engine::ShapeOf(a), engine::ShapeOf(b)) << "ratios that look the same share a mesh";
  // Unlike a box, a ring is built from its segments, so here the count must keep the shapes apart.
  b.segments = 12;
  EXPECT_NE(engine::ShapeOf(a), engine::ShapeOf(b));
}
