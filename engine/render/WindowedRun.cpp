#include "engine/render/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include <SDL.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/media/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlInput.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// Real time owed to the game beyond this is dropped, so a stall (a dragged
// window, a debugger) does not make the game race to catch up.
constexpr double kMostOwedSeconds = 0.25;

double SecondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Keeps the GPU side of the renderer no longer than the window's context.
class AttachedRenderer {
 public:
  AttachedRenderer(World& world, const std::filesystem::path& shaderDir) : renderer_(world.GetSubsystem<FrameRenderer>()) {
    renderer_.Attach(shaderDir);
  }
  ~AttachedRenderer() { renderer_.Detach(); }
  FrameRenderer* operator->() const { return &renderer_; }

 private:
  FrameRenderer& renderer_;
};

// Averages over one second of drawn frames, then prints them.
class StatsLine {
 public:
  StatsLine(const World& world, const WindowedRunOptions& options, std::ostream& out)
      : world_(world), options_(options), out_(out) {}

  void Frame(double frameSeconds, double workSeconds, const DrawStats& stats) {
    ++frames_;
    frameSeconds_ += frameSeconds;
    workSeconds_ += workSeconds;
    if (SecondsSince(start_) >= 1.0) Print(stats);
  }

  void Print(const DrawStats& stats) {
    if (!options_.stats || frames_ == 0) return;
    const double frames = static_cast<double>(frames_);
    out_ << "frame " << std::round(frameSeconds_ / frames * 1e4) / 10 << " ms (cpu " << std::round(workSeconds_ / frames * 1e4) / 10
         << " ms) | draw calls " << stats.drawCalls << " | triangles " << stats.triangles << " | objects "
         << world_.ObjectCount();
    if (options_.statsDetail) out_ << " | " << options_.statsDetail();
    out_ << std::endl;
    frames_ = 0;
    frameSeconds_ = workSeconds_ = 0;
    start_ = Clock::now();
  }

 private:
  const World& world_;
  const WindowedRunOptions& options_;
  std::ostream& out_;
  Clock::time_point start_ = Clock::now();
  uint64_t frames_ = 0;
  double frameSeconds_ = 0, workSeconds_ = 0;
};

// Passes the window's events on; false once the player has closed it.
bool PumpEvents(World& world, SdlInput& input, const Window& window, const WindowedRunOptions& options) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      const glm::ivec2 size = window.DrawableSize();
      if (size.x > 0 && size.y > 0) Screen::SetSize(size.x, size.y);
    }
    if (auto translated = input.Translate(event, window.Size(), window.DrawableSize())) {
      if (options.forwardInput) world.PushInput(*translated);
      if (translated->type == InputEventType::KeyDown && translated->key == Key::Escape && options.escapeQuits &&
          options.escapeQuits()) {
        open = false;
      }
    }
  }
  return open;
}

void StepGame(World& world, const WindowedRunOptions& options) {
  if (options.beforeFrame) options.beforeFrame();
  world.Frame();
}

WindowedRunReport TakeScreenshot(World& world, const WindowedRunOptions& options, std::ostream& statsOut) {
  WindowOptions windowOptions = options.window;
  windowOptions.offscreen = true;
  windowOptions.vsync = false;
  Window window(windowOptions);
  const glm::ivec2 size = window.DrawableSize();
  Screen::SetSize(size.x, size.y);
  AttachedRenderer renderer(world, options.shaderDir);
  const auto start = Clock::now();
  const uint64_t limit = std::max<uint64_t>(options.frames.value_or(1), 1);
  bool met = !options.screenshotWhen;
  uint64_t frames = 1;
  for (; frames < limit; ++frames) {
    if (options.screenshotWhen && options.screenshotWhen()) {
      met = true;
      break;
    }
    StepGame(world, options);
  }
  renderer->DrawNextFrame();
  StepGame(world, options);
  WritePng(*options.screenshot, size, renderer->ReadLastFrame());
  const double wall = SecondsSince(start);
  StatsLine stats(world, options, statsOut);
  stats.Frame(wall / static_cast<double>(frames), wall / static_cast<double>(frames), renderer->LastFrameStats());
  stats.Print(renderer->LastFrameStats());
  return {frames, wall, met};
}

}  // namespace

WindowedRunReport RunWindowed(World& world, const WindowedRunOptions& options, std::ostream& statsOut) {
  if (options.screenshot) return TakeScreenshot(world, options, statsOut);
  Window window(options.window);
  const glm::ivec2 size = window.DrawableSize();
  Screen::SetSize(size.x, size.y);
  AttachedRenderer renderer(world, options.shaderDir);
  SdlInput input;
  StatsLine stats(world, options, statsOut);
  const double shortestFrame = 1.0 / std::clamp(options.framesPerSecond, 1, 240);
  const auto start = Clock::now();
  auto last = start;
  double owed = 0;
  uint64_t ran = 0;
  while (PumpEvents(world, input, window, options)) {
    const auto frameStart = Clock::now();
    owed = std::min(owed + std::chrono::duration<double>(frameStart - last).count() * options.speed,
                    kMostOwedSeconds * std::max(options.speed, 1.0));
    const double displayed = std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    auto steps = static_cast<uint64_t>(owed / Time::kFrameSeconds);
    owed -= static_cast<double>(steps) * Time::kFrameSeconds;
    if (options.frames) steps = std::min(steps, *options.frames - ran);
    for (uint64_t step = 0; step < steps; ++step) {
      if (step + 1 == steps) renderer->DrawNextFrame();
      StepGame(world, options);
    }
    ran += steps;
    if (steps == 0) renderer->DrawNow();
    const double work = SecondsSince(frameStart);
    window.Present();
    stats.Frame(displayed, work, renderer->LastFrameStats());
    if (options.frames && ran >= *options.frames) break;
    const double spare = shortestFrame - SecondsSince(frameStart);
    if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
  }
  return {ran, SecondsSince(start)};
}

}  // namespace engine
