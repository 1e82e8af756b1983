/*
 * Turns a renderer's settings into unit triangle meshes in two steps: ShapeOf reduces the renderer
 * to the parameters its kind depends on, and BuildPrimitive makes vertices and triangles from
 * those. The round solids share one path, where an outline running from bottom to top is swept
 * about y, so they differ just in outline. Planes, rings and boxes are laid out directly, and data
 * models are copied by BuildModelMesh. Nothing is kept between calls.
 */
#include "engine/render/PrimitiveMesh.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

glm::vec2 Around(int32_t step, int32_t steps) {
  const float angle = kTau * static_cast<float>(step) / static_cast<float>(steps);
  return {std::cos(angle), std::sin(angle)};
}

void AddBox(MeshData& mesh) {
  // Each face: its outward axis and two in-plane axes whose cross product is that axis.
  const glm::vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                                 {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
                                 {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},   {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}};
  // Faces don't share corners, so each one gets the full 0..1 UV square.
  for (const auto& [normal, u, v] : faces) {
    const glm::vec3 centre = normal * 0.5f;
    const uint32_t a = mesh.Add(centre - u * 0.5f - v * 0.5f, {0, 0});
    const uint32_t b = mesh.Add(centre + u * 0.5f - v * 0.5f, {1, 0});
    const uint32_t c = mesh.Add(centre + u * 0.5f + v * 0.5f, {1, 1});
    const uint32_t d = mesh.Add(centre - u * 0.5f + v * 0.5f, {0, 1});
    mesh.Quad(a, b, c, d);
  }
}

// A closed surface of revolution about y: `profile` runs from the bottom
// (radius 0) to the top (radius 0), each point (radius, height).
void AddRevolved(MeshData& mesh, const std::vector<glm::vec2>& profile, int32_t sides) {
  const auto ringStart = static_cast<uint32_t>(mesh.vertices.size());
  const auto rows = static_cast<uint32_t>(profile.size());
  for (uint32_t row = 0; row < rows; ++row) {
    // The first column is repeated at the end with u = 1; sharing it would squeeze the whole
    // texture backwards into the last side. With 12 sides a row has 13 vertices.
    for (int32_t side = 0; side <= sides; ++side) {
      const glm::vec2 dir = Around(side, sides);
      const glm::vec2 p = profile[row];
      mesh.Add({dir.x * p.x, p.y, dir.y * p.x},
               {static_cast<float>(side) / static_cast<float>(sides), static_cast<float>(row) / static_cast<float>(rows - 1)});
    }
  }
  const auto stride = static_cast<uint32_t>(sides + 1);
  for (uint32_t row = 0; row + 1 < rows; ++row) {
    for (uint32_t side = 0; side < static_cast<uint32_t>(sides); ++side) {
      // a and b are neighbours on the lower row, c and d sit right above them.
      const uint32_t a = ringStart + row * stride + side, b = a + 1;
      const uint32_t c = a + stride, d = c + 1;
      // At a pole the row's vertices coincide, so the triangle with its edge on that row would
      // have no area and is left out. A 12-sided cylinder thus has 12 + 24 + 12 = 48 triangles.
      if (profile[row].x > 0) mesh.Triangle(a, c, b);
      if (profile[row + 1].x > 0) mesh.Triangle(b, c, d);
    }
  }
}

// Both ends of the arc are included, so `steps` steps give steps + 1 points. Angles run from -pi/2
// at the bottom to pi/2 at the top, which keeps the order AddRevolved needs for outward winding.
std::vector<glm::vec2> ArcProfile(glm::vec2 centre, float radius, float fromAngle, float toAngle, int32_t steps) {
  std::vector<glm::vec2> points;
  for (int32_t i = 0; i <= steps; ++i) {
    const float angle = fromAngle + (toAngle - fromAngle) * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back(centre + radius * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return points;
}

MeshData Revolved(const std::vector<glm::vec2>& profile, int32_t sides) {
  MeshData mesh;
  AddRevolved(mesh, profile, sides);
  return mesh;
}

MeshData Sphere(int32_t sides) {
  const float half = std::numbers::pi_v<float> / 2;
  return Revolved(ArcProfile({0, 0}, 0.5f, -half, half, std::max(2, sides / 2)), sides);
}

MeshData Capsule(int32_t sides, float aspect) {
  const float half = std::numbers::pi_v<float> / 2;
  // Round ends of the width's radius once the mesh is stretched `aspect` times taller than wide.
  const float capHeight = 0.5f / aspect;
  const int32_t capSteps = std::max(2, sides / 4);
  std::vector<glm::vec2> profile;
  // With aspect 2 the cap is 0.25 high and spans y from -0.5 to -0.25; stretched to twice the
  // width it is 0.5 high again, equal to its radius. The straight wall comes from the gap between
  // the last point of this arc and the first of the next.
  for (glm::vec2 p : ArcProfile({0, 0}, 0.5f, -half, 0, capSteps)) profile.push_back({p.x, p.y / aspect - 0.5f + capHeight});
  for (glm::vec2 p : ArcProfile({0, 0}, 0.5f, 0, half, capSteps)) profile.push_back({p.x, p.y / aspect + 0.5f - capHeight});
  return Revolved(profile, sides);
}

// An `inner` of 0 or less asks for the full square and ignores `sides`; above 0 it is the hole's
// radius as a share of the outer one.
MeshData Flat(float inner, int32_t sides) {
  MeshData mesh;
  if (inner <= 0) {
    const uint32_t a = mesh.Add({-0.5f, 0, -0.5f}, {0, 0});
    const uint32_t b = mesh.Add({-0.5f, 0, 0.5f}, {0, 1});
    const uint32_t c = mesh.Add({0.5f, 0, 0.5f}, {1, 1});
    const uint32_t d = mesh.Add({0.5f, 0, -0.5f}, {1, 0});
    mesh.Quad(a, b, c, d);
    return mesh;
  }
  // Inner and outer vertices alternate, so step n owns 2n and 2n + 1, and the repeated last step
  // closes the ring with u = 1.
  for (int32_t side = 0; side <= sides; ++side) {
    const glm::vec2 dir = Around(side, sides);
    const float u = static_cast<float>(side) / static_cast<float>(sides);
    mesh.Add({dir.x * 0.5f * inner, 0, dir.y * 0.5f * inner}, {u, 0});
    mesh.Add({dir.x * 0.5f, 0, dir.y * 0.5f}, {u, 1});
  }
  for (uint32_t side = 0; side < static_cast<uint32_t>(sides); ++side) {
    const uint32_t a = side * 2;
    mesh.Quad(a, a + 2, a + 3, a + 1);
  }
  return mesh;
}

}  // namespace

PrimitiveShape ShapeOf(const MeshRenderer& renderer) {
  PrimitiveShape shape;
  shape.kind = renderer.mesh;
  // These kinds keep the default parameters, so boxes with different `segments` still compare
  // equal and share a mesh.
  if (renderer.mesh == MeshKind::Box || renderer.mesh == MeshKind::Plane || renderer.mesh == MeshKind::Model) {
    return shape;
  }
  shape.segments = std::clamp(renderer.segments, 3, 64);
  // The cap of 0.99 keeps the hole smaller than the ring. A ratio of 0.853 becomes 0.85.
  if (renderer.mesh == MeshKind::Ring) shape.ringInnerRatio = std::round(std::clamp(renderer.ringInnerRatio, 0.0f, 0.99f) * 100) / 100;
  if (renderer.mesh == MeshKind::Capsule) {
    // The wider of x and z counts, and the floor avoids dividing by zero. A size of (1, 3.14, 0.5)
    // gives an aspect of 3.1.
    const float width = std::max({std::abs(renderer.size.x), std::abs(renderer.size.z), 1e-4f});
    shape.capsuleAspect = std::clamp(std::round(std::abs(renderer.size.y) / width * 10) / 10, 1.0f, 10.0f);
  }
  return shape;
}

MeshData BuildPrimitive(const PrimitiveShape& shape) {
  const int32_t sides = std::clamp(shape.segments, 3, 64);
  switch (shape.kind) {
    case MeshKind::Box: {
      MeshData mesh;
      AddBox(mesh);
      return mesh;
    }
    case MeshKind::Sphere: return Sphere(sides);
    case MeshKind::Cylinder: return Revolved({{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, sides);
    case MeshKind::Capsule: return Capsule(sides, std::max(shape.capsuleAspect, 1.0f));
    case MeshKind::Cone: return Revolved({{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, sides);
    case MeshKind::Plane: return Flat(0, sides);
    // The floor matters because Flat would take a ratio of 0 as a request for the square plane.
    case MeshKind::Ring: return Flat(std::max(shape.ringInnerRatio, 0.01f), sides);
    case MeshKind::Model: break;
  }
  return {};
}

MeshData BuildModelMesh(const MeshModel& model) {
  MeshData mesh;
  const auto [low, high] = model.Bounds();
  // A model with no extent along an axis would otherwise divide by zero. For x from -2 to 2, a
  // vertex at x = 1 gets u = 0.75.
  const glm::vec3 extent = glm::max(high - low, glm::vec3(1e-4f));
  for (const glm::vec3& v : model.vertices) mesh.Add(v, {(v.x - low.x) / extent.x, (v.z - low.z) / extent.z});
  for (int32_t index : model.triangles) mesh.indices.push_back(static_cast<uint32_t>(index));
  return mesh;
}

}  // namespace engine
