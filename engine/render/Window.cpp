#include "engine/render/Window.h"

#include <cstdlib>
#include <string_view>

#include <SDL.h>

#include "engine/render/RenderError.h"

namespace engine {
namespace {

bool DriverHasNoDisplay(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

void* CreateContext(SDL_Window* window) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  return SDL_GL_CreateContext(window);
}

// The GL driver stays loaded once it has been, for the life of the process:
// windows come and go (tests, screenshots) without reloading it, and a leak
// check at exit can still name the driver's own allocations.
void KeepDriverLoaded() {
  static const bool kept = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && SDL_GL_LoadLibrary(nullptr) == 0;
  (void)kept;
}

}  // namespace

Window::Window(const WindowOptions& options) {
  if (options.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches arrive as touches; the mouse is the single-finger stand-in.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw RenderError(std::string("no display to open a window on (") + SDL_GetError() + "); run with --headless");
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  offscreen_ = driver && DriverHasNoDisplay(driver);
  const bool askedForOffscreen = options.offscreen || std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (offscreen_ && !askedForOffscreen) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("no display to open a window on; run with --headless (or --screenshot FILE to draw offscreen)");
  }
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.size.x,
                             options.size.y, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    const std::string error = SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("cannot open a window (" + error + "); run with --headless");
  }
  context_ = CreateContext(window_);
  if (!context_) {
    const std::string error = SDL_GetError();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw RenderError("no OpenGL ES 3 or OpenGL 3.3 context (" + error + "); run with --headless");
  }
  SDL_GL_MakeCurrent(window_, context_);
  KeepDriverLoaded();
  // Late swaps tear rather than stall when the display's rate is missed.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
  SDL_GL_DeleteContext(context_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::Size() const {
  glm::ivec2 size;
  SDL_GetWindowSize(window_, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::DrawableSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
  return size;
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace engine

// Mesa's drivers keep a few allocations for the life of the process. Read
// only by sanitizer builds.
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2-2.0.so\nleak:_dri.so\nleak:libEGL_mesa.so\n"; }
