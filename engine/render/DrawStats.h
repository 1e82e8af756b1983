#pragma once

#include <cstdint>

namespace engine {

// What one drawn frame cost the GPU: draw calls and triangles.
struct DrawStats {
  uint32_t drawCalls = 0;
  uint64_t triangles = 0;

  void Count(uint64_t drawnTriangles) {
    ++drawCalls;
    triangles += drawnTriangles;
  }
};

}  // namespace engine
