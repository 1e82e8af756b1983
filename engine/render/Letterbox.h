#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// Where a game drawn for a tall screen sits in a window of any shape: a
// window wider than `widestAspect` (width / height) gets the game centred at
// that shape with black bars at the sides; a narrower one is all game.
struct Letterbox {
  glm::ivec2 offset{0};  // the game's lower left corner in the window, in pixels
  glm::ivec2 size{0};    // the game's own size, in pixels

  // `widestAspect` 0 or less: the game fills the window, whatever its shape.
  static Letterbox Fit(glm::ivec2 window, float widestAspect);
  // The game's frame (RGBA8, top row first) on black, at the window's size.
  std::vector<uint8_t> InWindow(const std::vector<uint8_t>& frame, glm::ivec2 window) const;
};

}  // namespace engine
