/*
 * Checks how a window behaves when the process has no display: an on-screen window must throw a
 * one-line RenderError, while an offscreen one must still open at the requested size. Both tests
 * hold a NoDisplay for their whole body, and it must be made before the window.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/render/RenderError.h"
#include "engine/render/Window.h"

// Keeps the environment's display variables away for one test.
class NoDisplay {
 public:
  NoDisplay() {
    for (const char* name : kNames) {
      // The value is copied into a string before the variable is removed. Variables that were not
      // set are not recorded, so the destructor leaves them unset.
      if (const char* value = std::getenv(name)) saved_.emplace_back(name, value);
      unsetenv(name);
    }
  }
  ~NoDisplay() {
    for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::pair<std::string, std::string>> saved_;
};

TEST(Window, WithoutADisplayOneLinePointsToHeadless) {
  NoDisplay none;
  try {
    engine::Window window({{540, 960}, "no display", false, true});
    FAIL() << "a window opened with no display to show it on";
  } catch (const engine::RenderError& error) {
    const std::string message = error.what();
    EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << "one line: " << message;
  }
}

TEST(Window, OffscreenDrawsAtTheAskedSize) {
  NoDisplay none;
  engine::Window window({{270, 480}, "offscreen", true, false});
  EXPECT_TRUE(window.IsOffscreen());
  EXPECT_EQ(window.DrawableSize(), glm::ivec2(270, 480));
}
