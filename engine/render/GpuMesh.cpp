/*
 * Uploads a mesh once and records in a vertex array how its vertices, indices and the caller's
 * instance buffer feed the shader, so that drawing needs only to bind that array. The instance
 * buffer is the caller's: it is not freed here, and it must be filled before DrawInstances.
 */
#include "engine/render/GpuMesh.h"

#include <cstddef>

namespace engine {
namespace {

// Attribute slots shared by every mesh shader (mesh.vert).
constexpr GLuint kPosition = 0, kUv = 1, kModel = 2, kColor = 6, kParams = 7;

void InstanceAttribute(GLuint slot, size_t offset) {
  glEnableVertexAttribArray(slot);
  // Reads from the array buffer bound at this moment, with the pointer taken as a byte offset into
  // it.
  glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<const void*>(offset));
  // Steps once per instance instead of once per vertex.
  glVertexAttribDivisor(slot, 1);
}

}  // namespace

GpuMesh::GpuMesh(const MeshData& data, GLuint instances) : indexCount_(static_cast<GLsizei>(data.indices.size())) {
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &vertices_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
  glGenBuffers(1, &indices_);
  // The vertex array remembers this binding, so it must be made while that array is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, instances);
  // A matrix takes one slot per column, 2 to 5 here, which is why colour starts at 6; column 2
  // lies 32 bytes into the model.
  for (GLuint column = 0; column < 4; ++column) {
    InstanceAttribute(kModel + column, offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
  }
  InstanceAttribute(kColor, offsetof(MeshInstance, color));
  InstanceAttribute(kParams, offsetof(MeshInstance, params));
  glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  glDeleteBuffers(1, &indices_);
  glDeleteBuffers(1, &vertices_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void GpuMesh::DrawInstances(GLsizei count) const {
  glBindVertexArray(vertexArray_);
  glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
  glBindVertexArray(0);
}

}  // namespace engine
