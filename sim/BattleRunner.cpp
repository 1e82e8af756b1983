#include "sim/BattleRunner.h"

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"
#include "engine/services/SceneManager.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayerPrefsManager.h"
#include "game/flow/SceneNames.h"
#include "game/stratagems/StratagemManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/SummaryScreenController.h"
#include "sim/OutcomeHash.h"
#include "sim/StressSpawner.h"

namespace sim {
namespace {

const game::SummaryScreenController* ShownSummary() {
  const game::GameUI* hud = game::GameUI::Instance();
  const game::SummaryScreenController* summary = hud ? hud->SummaryScreenController() : nullptr;
  return summary && summary->GetGameObject().ActiveInHierarchy() ? summary : nullptr;
}

}  // namespace

BattleRunner::BattleRunner(engine::World& world, Options options)
    : world_(world),
      options_(options),
      autopilot_(world, options.autopilot),
      stress_(world, options.stressEnemies, options.seed) {
  sceneListener_ = engine::SceneManager::SceneLoaded().AddListener([this](const std::string& scene) {
    if (scene == game::SceneNames::GAME) battleSceneBuilt_ = true;
  });
}

BattleRunner::~BattleRunner() { engine::SceneManager::SceneLoaded().RemoveListener(sceneListener_); }

void BattleRunner::Run(const std::function<void(const BattleResult&)>& onBattle) {
  uint64_t played = 0;
  uint64_t framesOutside = 0;
  while (played < options_.battles) {
    autopilot_.BeforeFrame();
    TimedFrame();
    NoticeBattleStart();
    if (!running_) {
      if (++framesOutside > options_.maxFramesBetweenBattles) {
        throw std::runtime_error("the autopilot reached no battle within " +
                                 std::to_string(options_.maxFramesBetweenBattles) + " frames; it is stuck in the scene \"" +
                                 engine::SceneManager::ActiveSceneName() + "\"");
      }
      continue;
    }
    framesOutside = 0;
    if (const std::optional<BattleResult> result = EndedBattle()) {
      onBattle(*result);
      running_.reset();
      ++played;
      if (!result->finished) return;
    }
  }
}

void BattleRunner::TimedFrame() {
  const double start = FrameCost::ThreadSeconds();
  stress_.BeforeFrame();
  world_.Frame();
  // Only battle frames count: the menus would water the figure down.
  if (running_) cost_.Add(FrameCost::ThreadSeconds() - start);
}

void BattleRunner::NoticeBattleStart() {
  if (!battleSceneBuilt_) return;
  battleSceneBuilt_ = false;
  // A battle opened without the main menu goes straight back to the consent scene.
  if (!game::GameManager::Instance() || world_.IsSceneChangePending()) return;
  running_ = Running{game::PlayerPrefsManager::CurrentLevel(), engine::Time::GameTime(), engine::Time::UnscaledTime(),
                     std::chrono::steady_clock::now()};
}

std::optional<BattleResult> BattleRunner::EndedBattle() const {
  if (ShownSummary()) return Result(true);
  if (engine::Time::UnscaledTime() - running_->startUnscaledTime > options_.maxBattleSeconds) return Result(false);
  return std::nullopt;
}

BattleResult BattleRunner::Result(bool finished) const {
  BattleResult result;
  result.finished = finished;
  const game::SummaryScreenController* summary = ShownSummary();
  result.win = summary && summary->IsWin();
  result.level = running_->level;
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  result.wavesReached = director ? director->CurrWaveIndex() + 1 : 0;
  if (const game::GameManager* battle = game::GameManager::Instance()) {
    result.kills = battle->GetKillCount();
    result.money = battle->GetMoneyCount();
  }
  result.savedMoney = game::PlayerPrefsManager::SavedMoney();
  if (const game::StratagemManager* stratagems = game::StratagemManager::Instance()) {
    for (const auto& [type, level] : stratagems->SkillsLevel()) {
      result.stratagems.emplace_back(engine::EnumNames<game::StratagemType>::names[static_cast<size_t>(type)], level);
    }
  }
  result.outcomeHash = OutcomeHash(world_);
  result.gameSeconds = engine::Time::GameTime() - running_->startGameTime;
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - running_->startWall).count();
  return result;
}

}  // namespace sim
