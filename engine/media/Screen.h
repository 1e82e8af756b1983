#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <glm/vec2.hpp>

namespace engine {

// The drawable surface in pixels, bottom-left origin. The app sets it from the
// window (or the screenshot size); headless runs keep a portrait phone screen.
class Screen {
 public:
  static constexpr int32_t kDefaultWidth = 1080;
  static constexpr int32_t kDefaultHeight = 1920;

  static int32_t Width() { return Size().width; }
  static int32_t Height() { return Size().height; }
  static float Aspect() { return static_cast<float>(Width()) / static_cast<float>(Height()); }
  static glm::vec2 Dimensions() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }

  static void SetSize(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) {
      throw std::invalid_argument("Screen::SetSize: width and height must be positive, got " +
                                  std::to_string(width) + " x " + std::to_string(height));
    }
    Size() = {width, height};
  }
  static void ResetToDefault() { Size() = {kDefaultWidth, kDefaultHeight}; }

 private:
  struct Extent {
    int32_t width = kDefaultWidth;
    int32_t height = kDefaultHeight;
  };
  static Extent& Size() {
    static Extent extent;
    return extent;
  }
};

}  // namespace engine
