#pragma once

#include <cstdint>

#include "engine/media/MeshModel.h"
#include "engine/media/MeshRenderer.h"
#include "engine/render/MeshData.h"

namespace engine {

// What a unit mesh depends on besides its kind: round primitives have
// `segments` sides, a ring its hole, a capsule the height it is stretched to
// over its width (so its ends stay round under the renderer's `size`).
struct PrimitiveShape {
  MeshKind kind = MeshKind::Box;
  int32_t segments = 12;
  float ringInnerRatio = 0.85f;
  float capsuleAspect = 2.0f;

  bool operator==(const PrimitiveShape&) const = default;
};

// The shape a renderer draws, with its parameters rounded so that renderers
// that look the same share one mesh.
PrimitiveShape ShapeOf(const MeshRenderer& renderer);

// A unit primitive fitting the box from -0.5 to 0.5 on every axis (flat ones
// lie in x-z at y = 0, facing up). Every triangle (a, b, c) is wound so that
// (b - a) x (c - a) points out of the shape.
MeshData BuildPrimitive(const PrimitiveShape& shape);
// A data model as it is: its vertices, its triangles, planar UVs from above.
MeshData BuildModelMesh(const MeshModel& model);

}  // namespace engine
