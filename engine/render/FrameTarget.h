#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

namespace engine {

// The multisampled colour and depth buffer a frame is drawn into, resolved
// into a plain buffer of the same format (GL ES resolves only between equal
// formats), which is then copied to the window and read for screenshots. Its alpha channel is free for
// the renderer (blob shadows gather there), so it never reaches the screen.
class FrameTarget {
 public:
  explicit FrameTarget(int32_t samples);
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Binds the buffer for drawing at `size`, made again when the size changes.
  void Begin(glm::ivec2 size);
  // Resolves the samples and copies the frame into the window's buffer with
  // its lower left corner at `offset`; a window larger than the frame is
  // black around it.
  void Resolve(glm::ivec2 offset, glm::ivec2 window);
  glm::ivec2 Size() const { return size_; }
  // The resolved frame as RGBA8, top row first, alpha opaque.
  std::vector<uint8_t> ReadPixels() const;

 private:
  void Release();

  int32_t samples_;
  glm::ivec2 size_{0};
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  GLuint resolvedFramebuffer_ = 0;
  GLuint resolved_ = 0;
};

}  // namespace engine
