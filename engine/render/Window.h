#pragma once

#include <string>

#include <glm/glm.hpp>

struct SDL_Window;

namespace engine {

struct WindowOptions {
  glm::ivec2 size{540, 960};  // portrait, in window points
  std::string title = "Window";
  // Draw through SDL's offscreen driver: no display needed (screenshots).
  bool offscreen = false;
  bool vsync = true;
};

// An SDL window with an OpenGL ES 3 context (desktop OpenGL 3.3 core when
// ES is not offered), resizable and high-DPI aware. Without a display it
// throws RenderError in one line that points to --headless.
class Window {
 public:
  explicit Window(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // In window points (what mouse events measure) and in pixels (what is drawn).
  glm::ivec2 Size() const;
  glm::ivec2 DrawableSize() const;
  bool IsOffscreen() const { return offscreen_; }
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
};

}  // namespace engine
