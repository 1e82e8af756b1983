#include "game/flow/GameManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/CueBus.h"
#include "engine/services/Analytics.h"
#include "engine/services/SceneManager.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/PlayerSettings.h"
#include "game/common/Timing.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/enemies/Enemy.h"
#include "game/flow/AnalyticsEvents.h"
#include "game/flow/BattleHudLink.h"
#include "game/flow/MetaManager.h"
#include "game/flow/SceneNames.h"
#include "game/camera/CameraFollow.h"
#include "game/player/Player.h"
#include "game/progression/LevelUpManager.h"

namespace game {

GameManager* GameManager::Instance() { return engine::Living<GameManager>().Get(); }

void GameManager::Awake() {
  // A battle opened without the main menu has no catalogue: start over at
  // the consent scene. The rest still runs for this frame.
  if (!MetaManager::Instance()) MetaManager::LoadVarnokTamborScene();
  engine::Analytics::LogEvent(AnalyticsEvents::GAMEPLAY_STARTED);
  engine::Analytics::LogEvent(AnalyticsEvents::LEVEL_STARTED,
                              {{"level", int64_t{PlayerPrefsManager::CurrentLevel()}}});
  if (engine::ClaimLiving(*this)) {
    BattleLink::Register(*this);
    DefenceBattleLink::Register(*this);
    ExitBattleLink::Register(*this);
    LevelUpManager::OnNewLevel().AddListener(*this, [this](int32_t) { OnNewBattleLevel(); });
    Enemy::OnKilled().AddListener(*this, [this](int32_t moneyAmount) { AddKilledEnemy(moneyAmount); });
  }
  engine::Time::SetTargetFrameRate(PlayerSettings::FramesPerSecond());
}

void GameManager::Start() {
  _currGameMode = GameMode::gameIsOn;
  _heldForPlay = _heldByPlayer = false;
  engine::Time::SetTimeScale(1);
  const int64_t levelsAfterFirst = std::max(0, PlayerPrefsManager::CurrentLevel() - 1);
  _levelMoneyPercent = static_cast<int32_t>(std::clamp<int64_t>(100 + levelsAfterFirst * _moneyGrowthPerLevel, 0, INT32_MAX));
}

// Once the battle is over its money has been saved: a creature that dies
// after that (a bullet still in flight) counts for nothing, so the summary
// shows what was saved.
void GameManager::AddKilledEnemy(int32_t moneyAmount) {
  if (_currGameMode == GameMode::gameOver) return;
  ++_killCounter;
  _creatureMoney = std::clamp<int64_t>(_creatureMoney + moneyAmount, 0, INT32_MAX);
  CountMoney();
}

// A called wave's bonus is paid as it stands, not grown with the level.
void GameManager::AddBonusMoney(int32_t moneyAmount) {
  if (_currGameMode == GameMode::gameOver) return;
  _bonusMoney = std::clamp<int64_t>(_bonusMoney + moneyAmount, 0, INT32_MAX);
  CountMoney();
}

// The level's growth applies to the creatures' money as a whole, so small
// kills are not rounded away one by one.
void GameManager::CountMoney() {
  _moneyCounter =
      static_cast<int32_t>(std::clamp<int64_t>(_creatureMoney * _levelMoneyPercent / 100 + _bonusMoney, 0, INT32_MAX));
}

void GameManager::GameOver() {
  if (_currGameMode == GameMode::gameOver) return;
  TowerDefenseManager* director = _towerDefenseManager.Get();
  const int32_t currentWave = director ? director->CurrWaveIndex() : 0;
  _currGameMode = GameMode::gameOver;
  engine::RaiseCue(GetGameObject(), "Defeat");
  ReportLevelFailed(LEVEL_FAILED_REASON);
  PlayerPrefsManager::AddCurrentMoney(_moneyCounter);
  if (BattleHudLink* hud = BattleHudLink::Current()) hud->OnGameOver();
  if (director) director->OnGameOver();
  StopEnemies();
  ClearEntities();
  engine::Time::SetTimeScale(GAME_OVER_TIME_SCALE);
  ScheduleSummary(GAME_OVER_SUMMARY_DELAY, false, currentWave, true);
}

void GameManager::LevelCompleted(int32_t currentWave) {
  if (_currGameMode == GameMode::gameOver) return;
  const bool wasPaused = _currGameMode == GameMode::gameIsPaused;
  _currGameMode = GameMode::gameOver;
  engine::RaiseCue(GetGameObject(), "Victory");
  engine::Analytics::LogEvent(AnalyticsEvents::LEVEL_COMPLETED);
  PlayerPrefsManager::AddCurrentMoney(_moneyCounter);
  if (BattleHudLink* hud = BattleHudLink::Current()) {
    hud->OnLevelCompleted();
    // The win comes in real time, so the cards may be up: nothing can resume
    // an ended battle, so the end closes them and lets time run.
    if (wasPaused) hud->ShowUpgradesOverlay(false);
  }
  if (wasPaused) engine::Time::SetTimeScale(1);
  _heldForPlay = _heldByPlayer = false;
  ClearEntities();
  ScheduleSummary(LEVEL_COMPLETED_SUMMARY_DELAY, true, currentWave, false);
  if (TowerDefenseManager* director = _towerDefenseManager.Get()) director->OnGameOver();
}

std::optional<ExitEarnings> GameManager::EndByExit() {
  if (_currGameMode == GameMode::gameOver) return std::nullopt;
  TowerDefenseManager* director = _towerDefenseManager.Get();
  const ExitEarnings earned{_moneyCounter, _killCounter, director ? director->CurrWaveIndex() : 0};
  _currGameMode = GameMode::gameOver;
  PlayerPrefsManager::AddCurrentMoney(_moneyCounter);
  if (director) director->OnGameOver();
  ClearEntities();
  return earned;
}

void GameManager::ScheduleSummary(float delay, bool win, int32_t currentWave, bool restoreTimeScale) {
  const engine::Ref<GameManager> self(this);
  Timing::Instance().CallAction(delay, [self, win, currentWave, restoreTimeScale] {
    if (restoreTimeScale) engine::Time::SetTimeScale(1);
    const GameManager* battle = self.Get();
    BattleHudLink* hud = BattleHudLink::Current();
    if (!battle || !hud) return;
    // A won level has already been counted on; the summary names the one played.
    const int32_t level = PlayerPrefsManager::CurrentLevel() - (win ? 1 : 0);
    hud->ShowSummaryScreen(win, level, currentWave + 1, battle->_killCounter, battle->_moneyCounter);
  });
}

// How far the battle came: the waves begun before the current one, of all.
void GameManager::ReportLevelFailed(const char* reason) const {
  const TowerDefenseManager* director = _towerDefenseManager.Get();
  const int32_t currentWave = director ? director->CurrWaveIndex() : 0;
  const int32_t totalWaves = director ? director->TotalNumberOfWaves() : 0;
  const double completed = totalWaves > 0 ? static_cast<double>(currentWave) / totalWaves : 0.0;
  engine::Analytics::LogEvent(AnalyticsEvents::LEVEL_FAILED, {{"reason", std::string(reason)}, {"progress", completed}});
}

void GameManager::StopEnemies() {
  for (Enemy* enemy : Enemy::Entities()) {
    enemy->SetIdle();
    enemy->SetEnabled(false);
  }
}

// An ended battle stays over: a card taken or a hint closed after the end
// changes neither the mode nor the end's slow motion.
void GameManager::PauseGame(bool pause) {
  _heldForPlay = pause;
  ApplyPause();
}

void GameManager::PauseByPlayer(bool pause) {
  _heldByPlayer = pause;
  ApplyPause();
}

void GameManager::ApplyPause() {
  if (_currGameMode == GameMode::gameOver) return;
  const bool held = _heldForPlay || _heldByPlayer;
  engine::Time::SetTimeScale(held ? 0.0f : 1.0f);
  _currGameMode = held ? GameMode::gameIsPaused : GameMode::gameIsOn;
}

// Like a defeat's first steps: the mode ends the battle first, so a second
// leave (a double tap) or an end in the same frame saves nothing more.
void GameManager::LeaveBattle(const std::string& scene) {
  if (_currGameMode != GameMode::gameOver) {
    _currGameMode = GameMode::gameOver;
    _heldForPlay = _heldByPlayer = false;
    ReportLevelFailed(LEVEL_LEFT_REASON);
    PlayerPrefsManager::AddCurrentMoney(_moneyCounter);
    if (TowerDefenseManager* director = _towerDefenseManager.Get()) director->OnGameOver();
    ClearEntities();
  }
  engine::Time::SetTimeScale(1);
  engine::SceneManager::LoadScene(scene);
}

// The creatures and the placed stratagems are the registry's collections.
void GameManager::ClearEntities() { engine::CurrentRegistry().ClearCollections(); }

void GameManager::LoadMainMenuScene() { engine::SceneManager::LoadScene(SceneNames::MAIN_MENU); }

CharacterBase* GameManager::Soldier() const { return _player.Get(); }

void GameManager::HideRangeCircle() {
  if (engine::GameObject* ring = _rangeCircle.Get()) ring->SetActive(false);
}

void GameManager::StartCameraShake() {
  if (CameraFollow* camera = CameraFollow::Current()) camera->StartCameraShake();
}

const MetaUpgradeListSO* GameManager::MetaUpgradeCatalogue() const {
  const MetaManager* meta = MetaManager::Instance();
  return meta ? meta->MetaUpgradeListSO() : nullptr;
}

// A level-up pauses the battle only when there is a card overlay to choose
// from; without one nothing would ever resume it. After the end no cards come.
void GameManager::OnNewBattleLevel() {
  BattleHudLink* hud = BattleHudLink::Current();
  if (!hud || _currGameMode == GameMode::gameOver) return;
  hud->ShowUpgradesOverlay(true);
  if (hud->IsUpgradeOverlayShown()) PauseGame(true);
}

void GameManager::Reflect(engine::Reflector& r) {
  r.Field("_player", _player);
  r.Field("_rangeCircle", _rangeCircle);
  r.Field("_towerDefenseManager", _towerDefenseManager);
  r.Field("_moneyGrowthPerLevel", _moneyGrowthPerLevel);
}

}  // namespace game
