#include "engine/render/WindowedRun.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/FramePacer.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/media/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlInput.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A call this much of the shortest frame after the last one counts as on time.
constexpr double kEarlyCallShare = 0.8;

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

// The game takes the part of the window the letterbox leaves it: the
// screen the game lays out for, where frames are shown, where input counts from.
Letterbox FitGameToWindow(World& world, glm::ivec2 drawable, const WindowedRunOptions& options, SdlInput* input) {
  const Letterbox box = Letterbox::Fit(drawable, options.widestAspect);
  Screen::SetSize(box.size.x, box.size.y);
  world.GetSubsystem<FrameRenderer>().PresentIn(box, drawable);
  if (input) input->SetGameOffset(box.offset);
  return box;
}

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
// `hidden` follows the window being shown (a browser tab in view) or not.
bool PumpEvents(World& world, SdlInput& input, const Window& window, const WindowedRunOptions& options, bool& hidden) {
  bool open = true;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      const glm::ivec2 size = window.DrawableSize();
      if (size.x > 0 && size.y > 0) FitGameToWindow(world, size, options, &input);
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_HIDDEN ||
                                          event.window.event == SDL_WINDOWEVENT_MINIMIZED)) {
      hidden = true;
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SHOWN ||
                                          event.window.event == SDL_WINDOWEVENT_RESTORED)) {
      hidden = false;
    }
    if (auto translated = input.Translate(event, window.Size(), window.DrawableSize())) {
      const bool focusLoss = translated->type == InputEventType::FocusLost;
      if (options.forwardInput && (options.forwardFocusLoss || !focusLoss)) world.PushInput(*translated);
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
  AttachedRenderer renderer(world, options.shaderDir);
  const Letterbox box = FitGameToWindow(world, size, options, nullptr);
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
  WritePng(*options.screenshot, size, box.InWindow(renderer->ReadLastFrame(), size));
  const double wall = SecondsSince(start);
  StatsLine stats(world, options, statsOut);
  stats.Frame(wall / static_cast<double>(frames), wall / static_cast<double>(frames), renderer->LastFrameStats());
  stats.Print(renderer->LastFrameStats());
  return {frames, wall, met};
}

// A window's run one displayed frame at a time, so that either a loop here
// or the browser's animation callback can drive it. Holds its own copy of
// the options: on the web it outlives the call that made it.
class WindowedFrames {
 public:
  WindowedFrames(World& world, WindowedRunOptions options, std::ostream& statsOut)
      : world_(world),
        options_(std::move(options)),
        window_(options_.window),
        renderer_(world, options_.shaderDir),
        stats_(world, options_, statsOut) {
    FitGameToWindow(world_, window_.DrawableSize(), options_, &input_);
  }

  // Reads input, runs the game frames real time calls for and shows the last;
  // false once the run is over. While the window is hidden the game stands
  // still, and the time it was away is not owed on return.
  bool Frame() {
    if (!PumpEvents(world_, input_, window_, options_, hidden_)) return false;
    // The browser calls at its own rate: a lower cap skips some of its calls.
    if (SecondsSince(last_) < ShortestFrame() * kEarlyCallShare) return true;
    const auto frameStart = Clock::now();
    const double displayed = std::chrono::duration<double>(frameStart - last_).count();
    last_ = frameStart;
    if (hidden_) return true;
    Time::SetShownFrameSeconds(displayed);
    auto steps = pacer_.Steps(displayed, options_.speed * Time::PlaySpeed());
    if (options_.frames) steps = std::min(steps, *options_.frames - ran_);
    for (uint64_t step = 0; step < steps; ++step) {
      if (step + 1 == steps) renderer_->DrawNextFrame();
      StepGame(world_, options_);
    }
    ran_ += steps;
    if (steps == 0) renderer_->DrawNow();
    const double work = SecondsSince(frameStart);
    window_.Present();
    stats_.Frame(displayed, work, renderer_->LastFrameStats());
    if (options_.stopWhen && options_.stopWhen()) return false;
    return !options_.frames || ran_ < *options_.frames;
  }

  // Sleeps what is left of the shortest frame; the browser paces its own frames.
  void WaitForNextFrame() const {
    const double spare = ShortestFrame() - SecondsSince(last_);
    if (spare > 0) std::this_thread::sleep_for(std::chrono::duration<double>(spare));
  }

  WindowedRunReport Report() const { return {ran_, SecondsSince(start_)}; }

 private:
  // The options' cap, or the game's own target when lower (a player's 30 frames a second).
  double ShortestFrame() const {
    return 1.0 / std::clamp(std::min(options_.framesPerSecond, Time::TargetFrameRate()), 1, 240);
  }

  World& world_;
  const WindowedRunOptions options_;
  Window window_;
  AttachedRenderer renderer_;
  SdlInput input_;
  StatsLine stats_;
  const Clock::time_point start_ = Clock::now();
  Clock::time_point last_ = start_;
  FramePacer pacer_;
  uint64_t ran_ = 0;
  bool hidden_ = false;
};

}  // namespace

WindowedRunReport RunWindowed(World& world, const WindowedRunOptions& options, std::ostream& statsOut) {
  if (options.screenshot) return TakeScreenshot(world, options, statsOut);
#ifdef __EMSCRIPTEN__
  // The browser owns the loop: it calls back once per animation frame, and
  // this call never returns. The frames live as long as the page.
  auto* frames = new WindowedFrames(world, options, statsOut);
  emscripten_set_main_loop_arg(
      [](void* running) {
        if (!static_cast<WindowedFrames*>(running)->Frame()) emscripten_cancel_main_loop();
      },
      frames, 0, true);
  return frames->Report();
#else
  WindowedFrames frames(world, options, statsOut);
  while (frames.Frame()) frames.WaitForNextFrame();
  return frames.Report();
#endif
}

}  // namespace engine
