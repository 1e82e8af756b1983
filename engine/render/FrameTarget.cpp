/*
 * Owns two framebuffers: a multisampled one to draw into and a plain one that receives its
 * resolved colour. Begin must come before drawing and Resolve after it; ReadPixels then reads the
 * plain copy, which stays until the next Resolve or a change of size. Release frees the GL
 * objects, both for a new size and at the end.
 */
#include "engine/render/FrameTarget.h"

#include <algorithm>
#include <cstring>

#include "engine/render/RenderError.h"

namespace engine {

FrameTarget::FrameTarget(int32_t samples) {
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // Asking for more samples than the driver has gives its most: 4 with a limit of 2 becomes 2.
  samples_ = std::clamp(samples, 0, static_cast<int32_t>(most));
}

FrameTarget::~FrameTarget() { Release(); }

void FrameTarget::Release() {
  // GL ignores the name 0, so this also works before the first Begin or after a partly finished
  // one.
  glDeleteRenderbuffers(1, &color_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteRenderbuffers(1, &resolved_);
  glDeleteFramebuffers(1, &resolvedFramebuffer_);
  color_ = depth_ = framebuffer_ = resolved_ = resolvedFramebuffer_ = 0;
}

void FrameTarget::Begin(glm::ivec2 size) {
  // The buffers are kept from frame to frame; no framebuffer yet counts as a change, whatever the
  // size.
  if (size != size_ || !framebuffer_) {
    Release();
    size_ = size;
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    // Depth needs the same sample count as colour, or the framebuffer is incomplete.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // Checked now, while this framebuffer is still bound; the next bind puts the plain one in its
    // place.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glGenFramebuffers(1, &resolvedFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolvedFramebuffer_);
    glGenRenderbuffers(1, &resolved_);
    glBindRenderbuffer(GL_RENDERBUFFER, resolved_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolved_);
    if (!complete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      throw RenderError("cannot make a " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                        " frame buffer with " + std::to_string(samples_) + " samples");
    }
  }
  // Needed each frame, as Resolve leaves the window's buffer bound.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size.x, size.y);
}

void FrameTarget::Resolve(glm::ivec2 offset, glm::ivec2 window) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFramebuffer_);
  // GL ES resolves samples only between equal rectangles, so the offset has to wait for the second
  // copy.
  glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  if (window != size_) {
    glViewport(0, 0, window.x, window.y);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Source and destination are the same size, so nothing is scaled: a 100 x 50 frame at offset
  // (10, 20) fills up to (110, 70).
  glBlitFramebuffer(0, 0, size_.x, size_.y, offset.x, offset.y, offset.x + size_.x, offset.y + size_.y,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> FrameTarget::ReadPixels() const {
  const auto width = static_cast<size_t>(size_.x), height = static_cast<size_t>(size_.y);
  std::vector<uint8_t> pixels(width * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolvedFramebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL reads bottom row first; pictures go top row first.
  std::vector<uint8_t> flipped(pixels.size());
  const size_t row = width * 4;
  // With a height of 3, row 0 is taken from row 2 and row 2 from row 0.
  for (size_t y = 0; y < height; ++y) std::memcpy(&flipped[y * row], &pixels[(height - 1 - y) * row], row);
  // Every fourth byte is alpha, which holds whatever the renderer left there.
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  return flipped;
}

}  // namespace engine
