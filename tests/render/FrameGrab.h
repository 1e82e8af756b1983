#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/World.h"
#include "engine/render/DrawStats.h"

// A drawn frame read back from its PNG, for looking at in tests.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // top row first

  // (x, y) from the bottom-left, as the engine's screen points are.
  glm::vec3 At(int x, int y) const;
  glm::vec3 At(glm::vec2 screenPoint) const { return At(static_cast<int>(screenPoint.x), static_cast<int>(screenPoint.y)); }
  // The mean colour and the spread of brightness over a box (bottom-left origin).
  glm::vec3 Mean(glm::ivec2 low, glm::ivec2 high) const;
  float BrightnessSpread(glm::ivec2 low, glm::ivec2 high) const;
  // Pixels in the box that differ from `other` by more than `threshold` (0..1) in some channel.
  int DifferingPixels(const Picture& other, glm::ivec2 low, glm::ivec2 high, float threshold = 0.1f) const;
};

struct Grab {
  Picture picture;
  engine::DrawStats stats;
};

// Runs `frames` frames of `world` and draws the last offscreen at `size`
// through the windowed run's screenshot path, into `file` (kept for looking
// at) or a temporary file.
Grab GrabFrame(engine::World& world, uint64_t frames, glm::ivec2 size = {540, 960},
               const std::filesystem::path& file = {});

// The data folder the tests run against.
std::filesystem::path DataDir();
