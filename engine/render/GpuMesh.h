#pragma once

#include <epoxy/gl.h>

#include "engine/render/MeshData.h"

namespace engine {

// A unit mesh on the GPU, drawn many times at once: each instance brings its
// own model matrix, colour and shader parameters from a shared buffer.
struct MeshInstance {
  glm::mat4 model{1};
  glm::vec4 color{1};
  glm::vec4 params{0};  // x: the hit flash, 0..1
};

class GpuMesh {
 public:
  // `instances` is the buffer the instance attributes are read from.
  GpuMesh(const MeshData& data, GLuint instances);
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  size_t TriangleCount() const { return static_cast<size_t>(indexCount_ / 3); }
  // Draws `count` instances from the start of the instance buffer.
  void DrawInstances(GLsizei count) const;

 private:
  GLuint vertexArray_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  GLsizei indexCount_ = 0;
};

}  // namespace engine
