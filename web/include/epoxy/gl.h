#pragma once
// In the browser the engine draws with WebGL 2, which is OpenGL ES 3 and
// which emscripten binds directly: this stands in for the desktop's loader.
#include <GLES3/gl3.h>

inline bool epoxy_is_desktop_gl() { return false; }
