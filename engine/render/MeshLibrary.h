#pragma once

#include <map>
#include <memory>
#include <span>
#include <utility>

#include <epoxy/gl.h>

#include "engine/media/MeshRenderer.h"
#include "engine/render/DrawStats.h"
#include "engine/render/GpuMesh.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {

// The unit meshes renderers draw, made on first use and shared by every
// renderer of the same shape, and the instance buffer they draw from.
class MeshLibrary {
 public:
  MeshLibrary();
  ~MeshLibrary();
  MeshLibrary(const MeshLibrary&) = delete;
  MeshLibrary& operator=(const MeshLibrary&) = delete;

  // nullptr for a Model renderer without a model.
  const GpuMesh* MeshFor(const MeshRenderer& renderer);
  // Draws `mesh` once per instance, with the program already in use.
  void Draw(const GpuMesh& mesh, std::span<const MeshInstance> instances, DrawStats& stats);

 private:
  struct ShapeKey {
    int32_t kind, segments, ringPercent, capsuleTenths;
    auto operator<=>(const ShapeKey&) const = default;
  };

  GLuint instances_ = 0;
  std::map<ShapeKey, std::unique_ptr<GpuMesh>> primitives_;
  std::map<const MeshModel*, std::unique_ptr<GpuMesh>> models_;
};

}  // namespace engine
