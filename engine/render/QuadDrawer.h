#pragma once

#include <span>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/render/DrawStats.h"

namespace engine {

// Two numbers' worth of data per quad: what a particle or a shadow spot
// needs (the shaders read them at slots 1 and 2).
struct QuadInstance {
  glm::vec4 a{0};
  glm::vec4 b{0};
};

// Many small quads in one call: a shared corner quad (-1..1 at slot 0) drawn
// once per instance.
class QuadDrawer {
 public:
  QuadDrawer();
  ~QuadDrawer();
  QuadDrawer(const QuadDrawer&) = delete;
  QuadDrawer& operator=(const QuadDrawer&) = delete;

  // With the program already in use.
  void Draw(std::span<const QuadInstance> instances, DrawStats& stats);

 private:
  GLuint vertexArray_ = 0;
  GLuint corners_ = 0;
  GLuint instances_ = 0;
};

}  // namespace engine
