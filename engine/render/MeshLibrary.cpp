/*
 * Finds or builds the GPU mesh for a renderer, then draws it from one instance buffer that the
 * meshes share. Each draw overwrites that buffer, so instances have to be uploaded right before
 * their own draw call.
 */
#include "engine/render/MeshLibrary.h"

#include <cmath>

namespace engine {

MeshLibrary::MeshLibrary() { glGenBuffers(1, &instances_); }

MeshLibrary::~MeshLibrary() {
  // The meshes read their instance attributes from the buffer, so they go before it.
  primitives_.clear();
  models_.clear();
  glDeleteBuffers(1, &instances_);
}

const GpuMesh* MeshLibrary::MeshFor(const MeshRenderer& renderer) {
  if (renderer.mesh == MeshKind::Model) {
    const MeshModel* model = renderer.model.Get();
    if (!model) return nullptr;
    auto& slot = models_[model];
    if (!slot) slot = std::make_unique<GpuMesh>(BuildModelMesh(*model), instances_);
    return slot.get();
  }
  const PrimitiveShape shape = ShapeOf(renderer);
  // Whole numbers make an exact key: a ring ratio of 0.85 becomes 85, a capsule aspect of 2.3
  // becomes 23, the same steps ShapeOf rounds to.
  const ShapeKey key{static_cast<int32_t>(shape.kind), shape.segments,
                     static_cast<int32_t>(std::lround(shape.ringInnerRatio * 100)),
                     static_cast<int32_t>(std::lround(shape.capsuleAspect * 10))};
  auto& slot = primitives_[key];
  if (!slot) slot = std::make_unique<GpuMesh>(BuildPrimitive(shape), instances_);
  return slot.get();
}

void MeshLibrary::Draw(const GpuMesh& mesh, std::span<const MeshInstance> instances, DrawStats& stats) {
  if (instances.empty()) return;
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  // A fresh store each draw: the driver need not wait for the last one.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
  mesh.DrawInstances(static_cast<GLsizei>(instances.size()));
  stats.Count(mesh.TriangleCount() * instances.size());
}

}  // namespace engine
