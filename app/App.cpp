#include "app/App.h"

#include <chrono>
#include <iostream>
#include <optional>
#include <random>

#include <nlohmann/json.hpp>

#include "app/AutopilotRun.h"
#include "app/DataVersion.h"
#include "app/Replay.h"
#include "app/ResultLine.h"
#include "app/ScreenshotMoment.h"
#include "app/RunLog.h"
#include "app/RegisterTypes.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/data/DataError.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Screen.h"
#include "engine/render/RenderError.h"
#include "engine/render/WindowedRun.h"
#include "engine/services/Analytics.h"
#include "engine/services/PlayerDataFolder.h"
#include "engine/services/SceneManager.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/WebRequest.h"
#include "game/audio/GameSound.h"
#include "game/common/GameLanguage.h"
#include "game/enemies/Enemy.h"
#include "game/flow/SceneNames.h"
#include "game/ui/DebuggingButtons.h"
#include "game/ui/ResumeOffer.h"
#include "game/ui/SettingsScreen.h"
#include "sim/Autopilot.h"
#include "sim/StressSpawner.h"

#ifndef __EMSCRIPTEN__
#include "engine/audio/native/SdlMixerBackend.h"
#endif

namespace app {
namespace {

// The game is laid out for a phone held upright: a window wider than 9:16
// shows it at that shape between black bars.
constexpr float kWidestAspect = 9.0f / 16.0f;

// ./data when started from the project, else the data folder of the source tree it was built from.
std::filesystem::path DefaultDataDir() {
  std::error_code error;
  if (std::filesystem::is_directory("data", error)) return "data";
  return OUTPOST_SOURCE_DATA_DIR;
}

}  // namespace

App::App(const CommandLine& options) : options_(options) {
  if (options_.replay) {
    try {
      replay_ = ReadInputLog(*options_.replay);
    } catch (const InputLogError& e) {
      throw StartupError(options_.replay->string() + ": " + e.what() + "; nothing replayed");
    }
    // The run as it began, whatever the command line said.
    options_.prefs = replay_->header.settings;
    engine::Screen::SetSize(replay_->header.screenWidth, replay_->header.screenHeight);
  }
  try {
    saveFolder_ = options_.saveDir ? *options_.saveDir : engine::DefaultPlayerDataFolder("outpost");
  } catch (const std::exception& e) {
    throw StartupError(std::string("cannot use the save folder (pass --save DIR): ") + e.what());
  }
  engine::WebRequest::Configure(options_.webAddress);
  LoadData();
  if (replay_ && replay_->header.dataVersion != dataVersion_) {
    throw StartupError(options_.replay->string() + ": recorded with other data (version " +
                       Hex(replay_->header.dataVersion) + ", this data is " + Hex(dataVersion_) +
                       "); nothing replayed");
  }
  LookForUnfinishedBattle();
  OpenPlayerFiles();
  // The saved choice (or --pref) is read once the player's settings are open.
  game::GameLanguage::Apply();
  seed_ = replay_        ? replay_->header.seed
          : unfinished_ ? unfinished_->log.header.seed
          : options_.seed ? *options_.seed
                          : std::random_device{}();
  engine::Random::InitState(seed_);
  if (options_.debug) game::DebuggingButtons::ShowInThisRun();
  game::GameSound::Install(engine::ResourceStore::Current().Asset<game::SoundCueTable>(game::GameSound::kTableName));
  const std::vector<std::string>& scenes = engine::ResourceStore::Current().SceneNames();
  if (scenes.empty()) throw StartupError("scenes.json lists no scene to start with");
  if (!engine::SceneManager::LoadSceneNow(scenes.front())) throw StartupError("cannot build " + scenes.front());
}

void App::OpenPlayerFiles() {
  try {
    // A replay never touches the player's progress; a resumed battle only once it has caught up.
    if (replay_ || unfinished_) {
      engine::SettingsStore::OpenInMemory();
      return ApplyPrefs();
    }
    engine::SettingsStore::Open(saveFolder_);
    engine::SettingsStore::WriteInBackground();
    engine::Analytics::Open(saveFolder_);
  } catch (const std::exception& e) {
    throw StartupError(std::string("cannot use the save folder (pass --save DIR): ") + e.what());
  }
  ApplyPrefs();
}

void App::LookForUnfinishedBattle() {
  if (replay_) return;
#ifndef __EMSCRIPTEN__
  // Only a person is offered a battle to resume; the autopilot and the tests ask for one.
  if (!options_.resume) {
    if (!options_.headless && !options_.autopilot) {
      game::ResumeOffer::Current().offered = Resume::Find(saveFolder_, dataVersion_, std::cerr).has_value();
    }
    return;
  }
#endif
  unfinished_ = Resume::Find(saveFolder_, dataVersion_, std::cerr);
  if (!unfinished_) {
    std::cerr << "outpost: no unfinished battle to resume in " << (saveFolder_ / RunLog::kFolder).string()
              << "; the game starts afresh\n";
    return;
  }
  // The run as it began, whatever the command line said.
  options_.prefs = unfinished_->log.header.settings;
  engine::Screen::SetSize(unfinished_->log.header.screenWidth, unfinished_->log.header.screenHeight);
}

void App::ResumeBattle() {
  resume_->ReplayAll(std::cerr);
  resume_->HandOver(!options_.autopilot, std::cerr);
}

void App::ApplyPrefs() {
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
    dataVersion_ = DataVersion(dataDir);
  } catch (const engine::DataError& e) {
    throw StartupError(e.what());
  } catch (const std::filesystem::filesystem_error& e) {
    throw StartupError(e.what());
  }
}

RunEnd App::Run(std::ostream& report) {
  if (replay_) {
    RunReplay(world_, options_, *replay_, report);
    return RunEnd::kDone;
  }
  try {
    if (unfinished_) {
      resume_.emplace(world_, std::move(*unfinished_), saveFolder_);
      // The autopilot replays with its own eyes open, so that it plays on as it would have.
      if (!(options_.headless && options_.autopilot)) ResumeBattle();
    } else if (options_.stressEnemies == 0) {
      // The creatures of --stress come from no input: such a run could not be replayed.
      RunLog::Start(world_, options_, saveFolder_, seed_, dataVersion_);
    }
    if (!options_.headless) {
      RunInWindow(report);
    } else if (options_.autopilot) {
      RunAutopilot(world_, options_, seed_, report, resume_ ? &*resume_ : nullptr);
    } else {
      RunHeadless(options_.frames.value_or(kHeadlessFrames), report);
    }
  } catch (const ReplayDiverged& e) {
    Resume::SetAside(resume_->File(), e.what(), std::cerr);
    return RunEnd::kStartAfresh;
  } catch (const ResumeRefused&) {
    return RunEnd::kStartAfresh;
  }
  if (InputLog* log = world_.FindSubsystem<InputLog>()) log->Finish();
  engine::SettingsStore::FinishWrites();
  return game::ResumeOffer::Current().taken ? RunEnd::kResumeBattle : RunEnd::kDone;
}

void App::RunHeadless(uint64_t frames, std::ostream& report) {
  const auto start = std::chrono::steady_clock::now();
  world_.RunFrames(frames);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  ReportRun(frames, wall.count(), report);
}

void App::RunInWindow(std::ostream& report) {
  if (options_.autopilot) autopilot_.emplace(world_, sim::Autopilot::Options{options_.standStill, options_.focus});
  engine::WindowedRunOptions run;
  run.window.title = "Outpost";
  if (options_.windowSize) run.window.size = {options_.windowSize->first, options_.windowSize->second};
  run.widestAspect = kWidestAspect;
  run.shaderDir = engine::ResourceStore::Current().DataDir() / "shaders";
  if (resume_) {
    const auto [width, height] = ScreenAt(resume_->Log(), resume_->Log().lastFrame);
    run.window.size = {width, height};
  }
  run.stopWhen = [] { return game::ResumeOffer::Current().taken; };
  run.framesPerSecond = options_.fps.value_or(60);
  run.frames = options_.frames;
  run.screenshot = options_.screenshot;
  run.stats = options_.stats;
  // The autopilot never pauses, so it keeps playing in a window left in the background.
  run.forwardFocusLoss = !autopilot_;
#ifndef __EMSCRIPTEN__
  // A page is left through the browser, never by a key.
  run.escapeQuits = [] {
    const game::SettingsScreen* settings = game::SettingsScreen::Instance();
    return engine::SceneManager::ActiveSceneName() == game::SceneNames::MAIN_MENU &&
           !(settings && settings->IsShown());  // there Escape closes the settings
  };
#endif
  run.statsDetail = [] { return "enemies " + std::to_string(game::Enemy::Entities().size()); };
  if (options_.stressEnemies > 0) stress_.emplace(world_, options_.stressEnemies, seed_);
  // The loop may outlive this call (the browser owns it): it holds only what the App holds.
  run.beforeFrame = [this] {
    PressKeys();
    if (autopilot_) autopilot_->BeforeFrame();
    if (stress_) stress_->BeforeFrame();
  };
  if (auto moment = ScreenshotMoment(options_.screenshotOn); autopilot_ && moment) {
    run.screenshotWhen = std::move(moment);
  } else if (autopilot_ && !options_.screenshotOn.empty()) {
    run.screenshotWhen = [this] { return autopilot_->AboutToTap() == options_.screenshotOn; };
  }
  if (!options_.screenshot) OpenSoundDevice();  // a picture needs no sound
  try {
    const engine::WindowedRunReport ran = engine::RunWindowed(world_, run, std::cerr);
    if (!ran.screenshotWhenMet) {
      throw StartupError("--screenshot-on " + options_.screenshotOn + ": it did not come within " +
                         std::to_string(ran.frames) + " frames");
    }
    if (options_.stats) world_.GetSubsystem<engine::Mixer>().PrintCounts(std::cerr);
    ReportRun(ran.frames, ran.wallSeconds, report);
  } catch (const engine::RenderError& e) {
    throw StartupError(e.what());
  }
}

// The keys of --press, down in their frame and up in the next.
void App::PressKeys() {
  const uint64_t frame = engine::Time::FrameCount() + 1;
  for (const auto& [at, key] : options_.presses) {
    if (at == frame) world_.PushInput({engine::InputEventType::KeyDown, 0, glm::vec2(0), key});
    if (at + 1 == frame) world_.PushInput({engine::InputEventType::KeyUp, 0, glm::vec2(0), key});
  }
}

// A window plays sound; without a device the game goes on silent.
// The browser build plays no sound yet: SDL2_mixer is not built for it.
void App::OpenSoundDevice() {
#ifndef __EMSCRIPTEN__
  try {
    world_.GetSubsystem<engine::Mixer>().SetBackend(std::make_unique<engine::SdlMixerBackend>(
        engine::Mixer::kEffectChannels + engine::Mixer::kMusicChannels));
  } catch (const engine::AudioError& e) {
    std::cerr << e.what() << '\n';
  }
#endif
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
