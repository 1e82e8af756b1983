#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "engine/render/Window.h"

namespace engine {

class World;

struct WindowedRunOptions {
  WindowOptions window;
  std::filesystem::path shaderDir;
  // The most frames drawn per second (lower still when the game's
  // Time::TargetFrameRate is); the game itself always steps 1/60 s.
  int32_t framesPerSecond = 60;
  // Stop after this many game frames.
  std::optional<uint64_t> frames;
  // Draw the last frame offscreen into this PNG, then stop (after `frames`, 1 by default).
  std::optional<std::filesystem::path> screenshot;
  // With a screenshot: asked before each frame; the first true draws that
  // frame instead of waiting for `frames`, which then only bounds the run.
  std::function<bool()> screenshotWhen;
  // Print frame time, CPU time (game frames and draw submission), draw calls,
  // triangles and live objects once a second.
  bool stats = false;
  // Asked when Escape is pressed: true ends the run (on the main menu).
  std::function<bool()> escapeQuits;
  // Called before each game frame, for a player that is not a person (the autopilot).
  std::function<void()> beforeFrame;
  // Asked after each shown frame: true ends the run (the game asked to start over).
  std::function<bool()> stopWhen;
  // False: the window's touches and keys do not reach the game (a replay
  // plays its own); closing the window and Escape still end the run.
  bool forwardInput = true;
  // False: a lost focus does not reach the game (a player that is not a
  // person plays on while the window is in the background).
  bool forwardFocusLoss = true;
  // Game time per real time: 2 runs twice as many frames a second. The
  // game's own Time::PlaySpeed multiplies it.
  double speed = 1;
  // A window wider than this (width / height) shows the game at this shape
  // between black bars; 0: the game takes the window's shape.
  float widestAspect = 0;
  // More words for each stats line ("enemies 120").
  std::function<std::string()> statsDetail;
};

struct WindowedRunReport {
  uint64_t frames = 0;
  double wallSeconds = 0;
  // False when `screenshotWhen` never said yes and the frame limit was drawn.
  bool screenshotWhenMet = true;
};

// Plays `world` in a window until it is closed (or Escape is allowed to end
// it, or `frames` have run): input is read as it comes, the game runs as
// many 1/60 s frames as real time calls for, and the last of them is drawn
// and shown, at most `framesPerSecond` times a second. Throws RenderError
// with one line when there is no display or no usable context.
WindowedRunReport RunWindowed(World& world, const WindowedRunOptions& options, std::ostream& statsOut);

}  // namespace engine
