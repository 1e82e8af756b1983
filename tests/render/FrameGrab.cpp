/*
 * Draws a world through the engine's windowed run, saves the frame as a PNG, decodes it and
 * measures its pixels. GrabFrame fills a Picture, and the box measures read it through At, so the
 * flip to a bottom-left origin and the clamping at the edges happen in one place. Boxes include
 * their low corner and leave out their high one.
 */
#include "FrameGrab.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include <stb_image.h>
#include <unistd.h>

#include "engine/render/FrameRenderer.h"
#include "engine/render/WindowedRun.h"

std::filesystem::path DataDir() { return OUTPOST_DATA_DIR; }

glm::vec3 Picture::At(int x, int y) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  // Rows are stored from the top, so y is turned over: in a 540 by 960 picture, (0, 0) reads row
  // 959, from byte 959 * 540 * 4 = 2071440.
  const size_t at = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  return glm::vec3(rgba[at], rgba[at + 1], rgba[at + 2]) / 255.0f;
}

glm::vec3 Picture::Mean(glm::ivec2 low, glm::ivec2 high) const {
  glm::vec3 sum(0);
  int count = 0;
  for (int y = low.y; y < high.y; ++y) {
    for (int x = low.x; x < high.x; ++x, ++count) sum += At(x, y);
  }
  // An empty box gives black instead of dividing by zero.
  return count ? sum / static_cast<float>(count) : sum;
}

float Picture::BrightnessSpread(glm::ivec2 low, glm::ivec2 high) const {
  // Started the wrong way round so that the first pixel sets both; an empty box therefore returns
  // -1.
  float lowest = 1, highest = 0;
  for (int y = low.y; y < high.y; ++y) {
    for (int x = low.x; x < high.x; ++x) {
      const glm::vec3 c = At(x, y);
      const float brightness = (c.r + c.g + c.b) / 3;
      lowest = std::min(lowest, brightness);
      highest = std::max(highest, brightness);
    }
  }
  return highest - lowest;
}

int Picture::DifferingPixels(const Picture& other, glm::ivec2 low, glm::ivec2 high, float threshold) const {
  int count = 0;
  for (int y = low.y; y < high.y; ++y) {
    for (int x = low.x; x < high.x; ++x) {
      const glm::vec3 d = glm::abs(At(x, y) - other.At(x, y));
      if (std::max({d.r, d.g, d.b}) > threshold) ++count;
    }
  }
  return count;
}

Grab GrabFrame(engine::World& world, uint64_t frames, glm::ivec2 size, const std::filesystem::path& file) {
  // Test programs run side by side, so the process id keeps their frames apart.
  static int taken = 0;
  const std::string name = "outpost_render_" + std::to_string(::getpid()) + "_" + std::to_string(++taken) + ".png";
  const std::filesystem::path path = file.empty() ? std::filesystem::temp_directory_path() / name : file;
  engine::WindowedRunOptions options;
  options.window.size = size;
  options.shaderDir = DataDir() / "shaders";
  options.frames = frames;
  options.screenshot = path;
  std::ostringstream quiet;
  engine::RunWindowed(world, options, quiet);
  Grab grab;
  grab.stats = world.GetSubsystem<engine::FrameRenderer>().LastFrameStats();
  int channels = 0;
  // Asking for 4 channels makes stb expand the pixels to RGBA whatever the file holds, which the
  // copy below relies on.
  unsigned char* pixels = stbi_load(path.string().c_str(), &grab.picture.width, &grab.picture.height, &channels, 4);
  if (!pixels) throw std::runtime_error("cannot read back " + path.string());
  grab.picture.rgba.assign(pixels, pixels + static_cast<size_t>(grab.picture.width * grab.picture.height * 4));
  stbi_image_free(pixels);
  if (file.empty()) std::filesystem::remove(path);
  return grab;
}
