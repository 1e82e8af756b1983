#include "app/App.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "app/AutopilotRun.h"
#include "app/RegisterTypes.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/ResourceStore.h"
#include "engine/render/RenderError.h"
#include "engine/render/WindowedRun.h"
#include "engine/services/Analytics.h"
#include "engine/services/PlayerDataFolder.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WebRequest.h"
#include "game/enemies/Enemy.h"
#include "game/flow/SceneNames.h"
#include "sim/Autopilot.h"

namespace app {
namespace {

// ./data when started from the project, else the data folder of the source tree it was built from.
std::filesystem::path DefaultDataDir() {
  std::error_code error;
  if (std::filesystem::is_directory("data", error)) return "data";
  return OUTPOST_SOURCE_DATA_DIR;
}

}  // namespace

App::App(const CommandLine& options) : options_(options) {
  OpenPlayerFiles();
  engine::WebRequest::Configure(options_.webAddress);
  LoadData();
  seed_ = options_.seed ? *options_.seed : std::random_device{}();
  engine::Random::InitState(seed_);
  const std::vector<std::string>& scenes = engine::ResourceStore::Current().SceneNames();
  if (scenes.empty()) throw StartupError("scenes.json lists no scene to start with");
  if (!engine::SceneManager::LoadSceneNow(scenes.front())) throw StartupError("cannot build " + scenes.front());
}

void App::OpenPlayerFiles() {
  try {
    const std::filesystem::path folder =
        options_.saveDir ? *options_.saveDir : engine::DefaultPlayerDataFolder("outpost");
    engine::SettingsStore::Open(folder);
    engine::Analytics::Open(folder);
  } catch (const std::exception& e) {
    throw StartupError(std::string("cannot use the save folder (pass --save DIR): ") + e.what());
  }
  for (const auto& [key, value] : options_.prefs) engine::SettingsStore::SetInt(key, value);
}

void App::LoadData() {
  const std::filesystem::path dataDir = options_.dataDir ? *options_.dataDir : DefaultDataDir();
  std::error_code error;
  if (!std::filesystem::is_directory(dataDir, error)) {
    throw StartupError("no data folder at " + dataDir.string() + " (pass --data DIR)");
  }
  RegisterAllTypes();
  try {
    engine::ResourceStore::Current().Load(dataDir);
  } catch (const engine::DataError& e) {
    throw StartupError(e.what());
  }
}

void App::Run(std::ostream& report) {
  if (!options_.headless) {
    RunInWindow(report);
  } else if (options_.autopilot) {
    RunAutopilot(world_, options_, seed_, report);
  } else {
    RunHeadless(options_.frames.value_or(kHeadlessFrames), report);
  }
}

void App::RunHeadless(uint64_t frames, std::ostream& report) {
  const auto start = std::chrono::steady_clock::now();
  world_.RunFrames(frames);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  ReportRun(frames, wall.count(), report);
}

void App::RunInWindow(std::ostream& report) {
  if (options_.autopilot) autopilot_.emplace(world_, sim::Autopilot::Options{options_.standStill});
  engine::WindowedRunOptions run;
  run.window.title = "Outpost";
  run.shaderDir = engine::ResourceStore::Current().DataDir() / "shaders";
  run.framesPerSecond = options_.fps.value_or(60);
  run.frames = options_.frames;
  run.screenshot = options_.screenshot;
  run.stats = options_.stats;
#ifndef __EMSCRIPTEN__
  // A page is left through the browser, never by a key.
  run.escapeQuits = [] { return engine::SceneManager::ActiveSceneName() == game::SceneNames::MAIN_MENU; };
#endif
  run.statsDetail = [] { return "enemies " + std::to_string(game::Enemy::Entities().size()); };
  // The loop may outlive this call (the browser owns it): it holds only what the App holds.
  if (autopilot_) run.beforeFrame = [this] { autopilot_->BeforeFrame(); };
  if (autopilot_ && !options_.screenshotOn.empty()) {
    run.screenshotWhen = [this] { return autopilot_->AboutToTap() == options_.screenshotOn; };
  }
  try {
    const engine::WindowedRunReport ran = engine::RunWindowed(world_, run, std::cerr);
    if (!ran.screenshotWhenMet) {
      throw StartupError("the " + options_.screenshotOn + " screen did not come within " +
                         std::to_string(ran.frames) + " frames");
    }
    ReportRun(ran.frames, ran.wallSeconds, report);
  } catch (const engine::RenderError& e) {
    throw StartupError(e.what());
  }
}

void App::ReportRun(uint64_t frames, double wallSeconds, std::ostream& report) const {
  report << nlohmann::ordered_json{{"frames", frames},
                                   {"gameSeconds", engine::Time::GameTime()},
                                   {"wallSeconds", wallSeconds},
                                   {"seed", seed_}}
                .dump()
         << '\n';
}

}  // namespace app
