/*
 * Runs a world on logged input and checks that it goes the same way again. Each frame is
 * BeforeFrame, then the world's own Frame, then AfterFrame, all three speaking of the same frame
 * number. RunReplay keeps that order in a plain loop when headless and through a callback in a
 * window. A state hash that differs throws, so the closing line of totals is written only when no
 * check failed.
 */
#include "app/Replay.h"

#include <iostream>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/BattleHold.h"
#include "app/ResultLine.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Screen.h"
#include "engine/render/RenderError.h"
#include "engine/render/WindowedRun.h"
#include "sim/OutcomeHash.h"

namespace app {

void Replay::BeforeFrame() {
  // Counted up before use, because the log's frames start at 1.
  ++frame_;
  // Every frame, so that a window's own size never reaches the game.
  const auto [width, height] = ScreenAt(log_, frame_);
  engine::Screen::SetSize(width, height);
  if (const auto input = log_.input.find(frame_); input != log_.input.end()) {
    for (const engine::InputEvent& event : input->second) world_.PushInput(event);
  }
}

void Replay::AfterFrame(std::ostream& report) {
  lastSeen_ = battles_->AfterFrame(world_);
  // Written and flushed before the check below, which may throw, so a battle that ended in a
  // diverging frame is still reported.
  if (lastSeen_.ended) report << ResultLine(*lastSeen_.ended).dump() << std::endl;
  if (const auto logged = log_.stateHashes.find(frame_); logged != log_.stateHashes.end()) {
    ++stateChecks_;
    const uint64_t hash = sim::OutcomeHash(world_);
    if (hash != logged->second) {
      throw ReplayDiverged("the state after frame " + std::to_string(frame_) + " is " + Hex(hash) + ", the log has " +
                           Hex(logged->second) + ": the replay has gone another way and stops there");
    }
  }
  if (log_.holds.contains(frame_)) HoldForThePlayer(world_);
}

void RunReplay(engine::World& world, const CommandLine& options, const InputLogContents& log, std::ostream& report) {
  // Damage does not stop a replay, which goes as far as lastFrame. The notice stays off `report`,
  // which gets JSON lines only.
  if (!log.damage.empty()) {
    std::cerr << "outpost: " << options.replay->string() << ": " << log.damage << "; replaying the " << log.lastFrame
              << " frames before it\n";
  }
  Replay replay(world, log);
  if (options.headless) {
    while (!replay.Done()) {
      replay.BeforeFrame();
      world.Frame();
      replay.AfterFrame(report);
    }
  } else {
    engine::WindowedRunOptions run;
    run.window.title = "Outpost replay";
    run.window.size = {log.header.screenWidth, log.header.screenHeight};
    run.shaderDir = engine::ResourceStore::Current().DataDir() / "shaders";
    run.frames = options.screenshotAt ? *options.screenshotAt : log.lastFrame;
    run.screenshot = options.screenshot;
    run.forwardInput = false;
    run.speed = options.replaySpeed;
    // The callback comes before a frame, so frame N is checked at the start of frame N+1. On the
    // first call Frame() is 0 and there is nothing to check yet.
    run.beforeFrame = [&replay, &report] {
      if (replay.Frame() > 0) replay.AfterFrame(report);
      replay.BeforeFrame();
    };
    try {
      engine::RunWindowed(world, run, std::cerr);
    } catch (const engine::RenderError& e) {
      throw StartupError(e.what());
    }
    // The last frame has no next one to check it, so its check is made here.
    replay.AfterFrame(report);
  }
  report << nlohmann::ordered_json{{"replayedFrames", replay.Frame()}, {"stateChecks", replay.StateChecks()}}.dump()
         << '\n';
}

}  // namespace app
