#include "sim/BattleWatch.h"

#include "engine/core/Time.h"
#include "engine/services/SceneManager.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/player/Player.h"
#include "game/progression/LevelUpManager.h"
#include "game/stratagems/StratagemManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/SummaryScreenController.h"
#include "sim/OutcomeHash.h"

namespace sim {
namespace {

const game::SummaryScreenController* ShownSummary() {
  const game::GameUI* hud = game::GameUI::Instance();
  const game::SummaryScreenController* summary = hud ? hud->SummaryScreenController() : nullptr;
  return summary && summary->GetGameObject().ActiveInHierarchy() ? summary : nullptr;
}

// What ended a lost battle: the tower falling or the soldier dying.
std::string LossCause() {
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  if (director && director->Tower() && director->Tower()->IsDestroyed()) return "tower";
  const game::GameManager* battle = game::GameManager::Instance();
  if (battle && battle->Player() && battle->Player()->HasDied()) return "soldier";
  return "";
}

}  // namespace

BattleWatch::BattleWatch(double maxBattleSeconds) : maxBattleSeconds_(maxBattleSeconds) {
  sceneListener_ = engine::SceneManager::SceneLoaded().AddListener([this](const std::string& scene) {
    if (scene == game::SceneNames::GAME) battleSceneBuilt_ = true;
  });
}

BattleWatch::~BattleWatch() { engine::SceneManager::SceneLoaded().RemoveListener(sceneListener_); }

BattleWatch::Seen BattleWatch::AfterFrame(const engine::World& world) {
  Seen seen;
  seen.began = NoticeBattleStart(world);
  if (!running_) return seen;
  if (ShownSummary()) {
    seen.ended = Result(world, true);
  } else if (engine::Time::UnscaledTime() - running_->startUnscaledTime > maxBattleSeconds_) {
    seen.ended = Result(world, false);
  }
  if (seen.ended) running_.reset();
  return seen;
}

bool BattleWatch::NoticeBattleStart(const engine::World& world) {
  if (!battleSceneBuilt_) return false;
  battleSceneBuilt_ = false;
  // A battle opened without the main menu goes straight back to the consent scene.
  if (!game::GameManager::Instance() || world.IsSceneChangePending()) return false;
  running_ = Running{game::PlayerPrefsManager::CurrentLevel(), engine::Time::GameTime(), engine::Time::UnscaledTime(),
                     std::chrono::steady_clock::now()};
  return true;
}

BattleResult BattleWatch::Result(const engine::World& world, bool finished) const {
  BattleResult result;
  result.finished = finished;
  const game::SummaryScreenController* summary = ShownSummary();
  result.win = summary && summary->IsWin();
  if (finished && !result.win) result.cause = LossCause();
  result.level = running_->level;
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  result.wavesReached = director ? director->CurrWaveIndex() + 1 : 0;
  if (const game::GameManager* battle = game::GameManager::Instance()) {
    result.kills = battle->GetKillCount();
    result.money = battle->GetMoneyCount();
  }
  if (const game::LevelUpManager* levels = game::LevelUpManager::Instance()) result.battleLevel = levels->CurrentLevel() + 1;
  result.savedMoney = game::PlayerPrefsManager::SavedMoney();
  if (const game::StratagemManager* stratagems = game::StratagemManager::Instance()) {
    for (const auto& [type, level] : stratagems->SkillsLevel()) {
      result.stratagems.emplace_back(engine::EnumNames<game::StratagemType>::names[static_cast<size_t>(type)], level);
    }
  }
  result.outcomeHash = OutcomeHash(world);
  result.gameSeconds = engine::Time::GameTime() - running_->startGameTime;
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - running_->startWall).count();
  return result;
}

}  // namespace sim
