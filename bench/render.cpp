// The CPU cost of drawing one battle frame with 500 extra creatures: the
// scene's gathering, sorting and submission, without the game's own frame.
// Run it on Mesa's no-op driver to leave the GPU out of the figure:
//   GALLIUM_NOOP=1 ./build-rel/bench/bench_render
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/media/Screen.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/Window.h"
#include "sim/Autopilot.h"
#include "sim/StressSpawner.h"

#include "game_start.h"

namespace {

constexpr size_t kCreatures = 500;
constexpr int kSettleFrames = 60;  // after the last creature came

void DrawBattle(benchmark::State& state) {
  const std::filesystem::path save = bench::ScratchFolder();
  {
    engine::World world;
    bench::StartGame(save);

    engine::Window window(engine::WindowOptions{.size = {540, 960}, .title = "bench", .offscreen = true, .vsync = false});
    const glm::ivec2 size = window.DrawableSize();
    engine::Screen::SetSize(size.x, size.y);
    engine::FrameRenderer& renderer = world.GetSubsystem<engine::FrameRenderer>();
    renderer.Attach(std::filesystem::path(OUTPOST_DATA_DIR) / "shaders");
    sim::Autopilot autopilot(world, {});
    sim::StressSpawner stress(world, kCreatures, 1);
    for (int settled = 0; settled < kSettleFrames;) {
      autopilot.BeforeFrame();
      stress.BeforeFrame();
      world.Frame();
      if (stress.Spawned() == kCreatures) ++settled;
    }
    for (auto _ : state) renderer.DrawNow();
    state.counters["drawCalls"] = renderer.LastFrameStats().drawCalls;
    state.counters["triangles"] = static_cast<double>(renderer.LastFrameStats().triangles);
    state.counters["objects"] = static_cast<double>(world.ObjectCount());
    renderer.Detach();
  }
  std::filesystem::remove_all(save);
}

}  // namespace

BENCHMARK(DrawBattle)->Unit(benchmark::kMicrosecond)->Iterations(300)->Repetitions(3);
BENCHMARK_MAIN();
