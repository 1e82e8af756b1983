/*
 * Turns a running game into battle results by looking at it after each frame. A scene-load
 * listener only raises flags; AfterFrame then reads them, closes a battle that a load ended, notes
 * a new one, and refreshes the running counts before checking for the summary and the time limit.
 * Cut ends a battle from outside, for a caller that has measured enough. Whichever way a battle
 * ends, Forget clears its state, so it is reported once and the count of bought nodes starts
 * afresh for the next.
 */
#include "sim/BattleWatch.h"

#include "engine/core/Time.h"
#include "engine/services/SceneManager.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/missions/LevelController.h"
#include "game/missions/LevelManager.h"
#include "game/missions/MissionController.h"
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
  // The tower is asked first, so a battle that lost both reports the tower; the result is empty
  // when neither holds.
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  if (director && director->Tower() && director->Tower()->IsDestroyed()) return "tower";
  const game::GameManager* battle = game::GameManager::Instance();
  if (battle && battle->Player() && battle->Player()->HasDied()) return "soldier";
  return "";
}

}  // namespace

BattleWatch::BattleWatch(double maxBattleSeconds) : maxBattleSeconds_(maxBattleSeconds) {
  sceneListener_ = engine::SceneManager::SceneLoaded().AddListener([this](const std::string& scene) {
    sceneBuilt_ = true;
    if (scene == game::SceneNames::GAME) battleSceneBuilt_ = true;
    // Without a snapshot in aboard_, a load of whichever scene during a battle means it was
    // abandoned.
    if (running_ && !aboard_) battleLeft_ = true;
  });
}

// The listener holds this object's address, so it must not outlive it.
BattleWatch::~BattleWatch() { engine::SceneManager::SceneLoaded().RemoveListener(sceneListener_); }

BattleWatch::Seen BattleWatch::AfterFrame(const engine::World& world) {
  Seen seen;
  // The runner's TimedFrame asks SceneBuilt() before this call, so a load marks only the frame it
  // happened in.
  sceneBuilt_ = false;
  if (!nodesOwned_) nodesOwned_ = game::PlayerPrefsManager::MetaUpgradeIndex() + 1;
  // The exit reloads the battle scene: one battle ends as the next begins.
  if (running_ && battleSceneBuilt_ && aboard_) {
    seen.ended = ExitResult();
    Forget();
  } else if (running_ && battleLeft_) {
    seen.ended = LeftResult();
    Forget();
  }
  battleLeft_ = false;
  // Comes after Forget, which would otherwise wipe the battle just begun.
  seen.began = NoticeBattleStart(world);
  // When one battle ends and another begins in the same frame, seen.ended belongs to the old one;
  // going on could overwrite it and forget the new battle.
  if (!running_ || seen.ended) return seen;
  const game::GameManager* battle = game::GameManager::Instance();
  if (battle) {
    // Kept from frame to frame because LeftResult runs once another scene has been loaded, and
    // takes its counts from here.
    running_->kills = battle->GetKillCount();
    running_->money = battle->GetMoneyCount();
  }
  if (const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance()) {
    running_->wavesReached = director->CurrWaveIndex() + 1;
  }
  // Retaken on each frame in this mode and kept until Forget, so the last one is at hand when the
  // reload comes.
  if (battle && battle->Player() && battle->Player()->IsInRagdollMode()) aboard_ = Result(world, true);
  if (ShownSummary()) {
    seen.ended = Result(world, true);
  } else if (engine::Time::UnscaledTime() - running_->startUnscaledTime > maxBattleSeconds_) {
    // The summary is tested first, so a battle that shows it just as time runs out still counts as
    // finished.
    seen.ended = Result(world, false);
  }
  if (seen.ended) Forget();
  return seen;
}

// Needs a running battle, since Result reads running_ unchecked; the runner checks InBattle()
// first.
BattleResult BattleWatch::Cut(const engine::World& world) {
  BattleResult result = Result(world, false);
  Forget();
  return result;
}

void BattleWatch::Forget() {
  running_.reset();
  aboard_.reset();
  nodesOwned_ = game::PlayerPrefsManager::MetaUpgradeIndex() + 1;
}

BattleResult BattleWatch::ExitResult() const {
  BattleResult result = *aboard_;
  result.exit = true;
  result.savedMoney = game::PlayerPrefsManager::SavedMoney();
  // The snapshot is a frame old: the exit's own record holds what it saved.
  if (const std::optional<game::MissionResult>& exit = game::LevelManager::LastResult().result) {
    result.objectivesDone = exit->objectivesDone;
    result.objectivesCount = exit->objectivesCount;
    result.money = exit->money;
    result.kills = exit->kills;
    result.wavesReached = exit->currentWave + 1;
  }
  return result;
}

BattleResult BattleWatch::LeftResult() const {
  BattleResult result;
  // The runner stops at an unfinished result, so a battle that was left counts as finished and the
  // run goes on.
  result.finished = true;
  result.left = true;
  result.level = running_->level;
  result.wavesReached = running_->wavesReached;
  result.kills = running_->kills;
  result.money = running_->money;
  result.savedMoney = game::PlayerPrefsManager::SavedMoney();
  result.nodesBought = running_->nodesBought;
  result.gameSeconds = engine::Time::GameTime() - running_->startGameTime;
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - running_->startWall).count();
  return result;
}

bool BattleWatch::NoticeBattleStart(const engine::World& world) {
  if (!battleSceneBuilt_) return false;
  // Spent even when the check below turns the scene down, so that a later frame does not take it
  // for a battle.
  battleSceneBuilt_ = false;
  // A battle opened without the main menu goes straight back to the consent scene.
  if (!game::GameManager::Instance() || world.IsSceneChangePending()) return false;
  const int32_t owned = game::PlayerPrefsManager::MetaUpgradeIndex() + 1;
  // Nodes bought are those gained since the last Forget, or since the first frame watched: an
  // index of 2 then gives 3 owned, an index of 4 now gives 5, so 2 were bought.
  running_ = Running{game::PlayerPrefsManager::CurrentLevel(), owned - nodesOwned_.value_or(owned), engine::Time::GameTime(),
                     engine::Time::UnscaledTime(), std::chrono::steady_clock::now()};
  return true;
}

BattleResult BattleWatch::Result(const engine::World& world, bool finished) const {
  BattleResult result;
  result.finished = finished;
  const game::SummaryScreenController* summary = ShownSummary();
  // A win needs the summary on screen, so a battle cut short or timed out without it is no win and
  // gets no cause either.
  result.win = summary && summary->IsWin();
  if (finished && !result.win) result.cause = LossCause();
  result.level = running_->level;
  const game::TowerDefenseManager* director = game::TowerDefenseManager::Instance();
  // The wave index counts from zero: index 0 reports wave 1, and 0 is left to mean that there is
  // no director.
  result.wavesReached = director ? director->CurrWaveIndex() + 1 : 0;
  if (const game::GameManager* battle = game::GameManager::Instance()) {
    result.kills = battle->GetKillCount();
    result.money = battle->GetMoneyCount();
  }
  if (const game::LevelUpManager* levels = game::LevelUpManager::Instance()) result.battleLevel = levels->CurrentLevel() + 1;
  result.savedMoney = game::PlayerPrefsManager::SavedMoney();
  if (const game::StratagemManager* stratagems = game::StratagemManager::Instance()) {
    for (const auto& [type, level] : stratagems->SkillsLevel()) {
      // The enum's value is the index into its name table, so the two must keep the same order.
      result.stratagems.emplace_back(engine::EnumNames<game::StratagemType>::names[static_cast<size_t>(type)], level);
    }
  }
  if (const game::LevelManager* levels = game::LevelManager::Instance()) {
    result.map = levels->CurrentLevelName();
    const game::LevelController* level = levels->CurrentLevel();
    result.mission = level ? level->CurrentMissionIndex() : 0;
    result.missions = level ? static_cast<int32_t>(level->Missions().size()) : 0;
    if (const game::MissionController* mission = level ? level->CurrentMission() : nullptr) {
      result.objectivesDone = mission->ObjectivesDone();
      result.objectivesCount = mission->ObjectivesCount();
    }
  }
  result.nodesBought = running_->nodesBought;
  result.outcomeHash = OutcomeHash(world);
  result.gameSeconds = engine::Time::GameTime() - running_->startGameTime;
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - running_->startWall).count();
  return result;
}

}  // namespace sim
