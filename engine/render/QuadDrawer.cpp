/*
 * Draws a batch of quads by instancing: the constructor records the attribute layout in a vertex
 * array, and Draw just refills the instance buffer and issues one call.
 */
#include "engine/render/QuadDrawer.h"

#include <cstddef>

namespace engine {

QuadDrawer::QuadDrawer() {
  constexpr float kCorners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
  glGenVertexArrays(1, &vertexArray_);
  glBindVertexArray(vertexArray_);
  glGenBuffers(1, &corners_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(kCorners), kCorners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &instances_);
  // An attribute pointer remembers the buffer bound when it is set, so the instance buffer has to
  // be bound before slots 1 and 2 are described.
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  for (GLuint slot = 1; slot <= 2; ++slot) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, 4, GL_FLOAT, GL_FALSE, sizeof(QuadInstance),
                          reinterpret_cast<const void*>(slot == 1 ? offsetof(QuadInstance, a) : offsetof(QuadInstance, b)));
    // Divisor 1 advances the slot once per quad instead of once per corner.
    glVertexAttribDivisor(slot, 1);
  }
  glBindVertexArray(0);
}

QuadDrawer::~QuadDrawer() {
  glDeleteBuffers(1, &instances_);
  glDeleteBuffers(1, &corners_);
  glDeleteVertexArrays(1, &vertexArray_);
}

void QuadDrawer::Draw(std::span<const QuadInstance> instances, DrawStats& stats) {
  if (instances.empty()) return;
  glBindVertexArray(vertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, instances_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size_bytes()), instances.data(), GL_STREAM_DRAW);
  // The four corners run round the square, so a fan makes two triangles of them.
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(instances.size()));
  glBindVertexArray(0);
  stats.Count(2 * instances.size());
}

}  // namespace engine
