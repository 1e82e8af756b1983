#pragma once

#include <stdexcept>

namespace engine {

// Drawing cannot go on: no display, no OpenGL ES 3 context, a shader that
// does not compile. The message says what failed and what to do instead.
class RenderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
