/*
 * Drives a battle from its first wave to its win through two routines that share `_currWaveIndex`
 * and `_secondsLeft`. Start derives the cycle and picks the wave table before StartNormalGame may
 * run, which shows the first wave and begins the once-a-second countdown. Until the last wave,
 * each beat goes through CheckIfReadyForNewWave, which can shorten the wait, moves on at zero and,
 * on entering the last wave, starts the routine that watches for the win. The creatures' health
 * and damage scaling reads the same wave index.
 */
#include "game/defence/TowerDefenseManager.h"

#include "engine/core/Cadence.h"
#include <algorithm>
#include <cmath>

#include "engine/services/SettingsBatch.h"
#include "game/common/DefenceBattleLink.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/DefenceHudLink.h"
#include "game/defence/LevelWaveController.h"
#include "game/defence/Tower.h"
#include "game/enemies/Enemy.h"
#include "game/player/CharacterBase.h"

namespace game {

namespace {

const glm::vec3 kTutorialPosition(0, 0, -25);
const glm::vec3 kTutorialSoldierPosition(0, 0, -24);

// With no battle link present the game counts as on, so the clock can run without one.
bool IsGameOn() {
  const DefenceBattleLink* battle = DefenceBattleLink::Current();
  return !battle || battle->IsGameOn();
}

}  // namespace

TowerDefenseManager* TowerDefenseManager::Instance() { return engine::Living<TowerDefenseManager>().Get(); }

// An instance that is refused the claim does not register, so it never becomes the creatures'
// source of wave scaling.
void TowerDefenseManager::Awake() {
  if (engine::ClaimLiving(*this)) EnemyWaveLink::Register(*this);
}

engine::Transform* TowerDefenseManager::BaseTransform() const { return _tower ? &_tower->GetTransform() : nullptr; }

void TowerDefenseManager::Start() {
  _currWaveIndex = 0;
  if (_levelOneGems) _levelOneGems->SetActive(false);
  for (const auto& controller : _levelWaveControllers) {
    if (controller) controller->GetGameObject().SetActive(false);
  }
  // Has to come before the counts are grown below, because that step reads `_cycle`.
  SetPercentagesPerWave();
  // Picked now rather than when the waves start, so a battle lost during
  // the tutorial still knows how many waves it had.
  if (!_levelWaveControllers.empty()) {
    const auto count = static_cast<int32_t>(_levelWaveControllers.size());
    const int32_t level = PlayerPrefsManager::CurrentLevel();
    // The second modulo keeps the index in range when the level is 0 or lower. With 5 tables,
    // level 7 gives 6 % 5 = 1, and level 0 gives (-1 + 5) % 5 = 4.
    _currentWaveController = _levelWaveControllers[static_cast<size_t>(((level - 1) % count + count) % count)];
    if (_currentWaveController) {
      _currentWaveController->GrowEnemyCounts(1.0f + _enemiesPerCycle * static_cast<float>(_cycle));
    }
  }
  // A non-zero value starts the normal battle at once. Zero leads to the guided one, where the
  // waves stay idle until StartNormalGame is called.
  if (PlayerPrefsManager::IsTutorial() != 0) {
    if (PlayerPrefsManager::CurrentLevel() > 0 && _levelOneGems) _levelOneGems->SetActive(true);
    StartNormalGame();
  } else {
    StartTutorial();
  }
  if (_tower) _tower->ApplyMetaUpgrades();
}

void TowerDefenseManager::StartTutorial() {
  if (!_tutorialPrefab) return;
  engine::GameObject& tutorial = engine::Instantiate(*_tutorialPrefab, &GetTransform());
  tutorial.GetTransform().SetLocalPosition(kTutorialPosition);
  _tutorial.Reset(&tutorial);
  if (const DefenceBattleLink* battle = DefenceBattleLink::Current()) {
    if (CharacterBase* soldier = battle->Soldier()) soldier->GetTransform().SetLocalPosition(kTutorialSoldierPosition);
  }
}

int32_t TowerDefenseManager::CycleOfLevel(int32_t level, int32_t tables) {
  // With 5 tables, levels 1 to 5 give cycle 0 and level 6 gives 1. The floor rounds downwards, so
  // level 0 gives -1 rather than 0, and the lower bound of 1 prevents a division by zero when
  // there are no tables.
  return static_cast<int32_t>(std::floor(static_cast<float>(level - 1) / static_cast<float>(std::max(1, tables))));
}

void TowerDefenseManager::SetPercentagesPerWave() {
  _cycle = CycleOfLevel(PlayerPrefsManager::CurrentLevel(), static_cast<int32_t>(_levelWaveControllers.size()));
  _healthPercentagePerWave = _scalingPerCycle * static_cast<float>(_cycle);
  _damagePercentagePerWave = _healthPercentagePerWave;
}

int32_t TowerDefenseManager::ScaleByWave(int32_t base, float percentagePerWave, int32_t waveIndex) {
  // Base 50 at 5 percent and wave index 3 gives 7.5 + 50 = 57.5, returned as 57. Index 0 gives the
  // base itself, and growth of less than one whole point is lost.
  const float scaled = percentagePerWave * static_cast<float>(base) * static_cast<float>(waveIndex) * 0.01f +
                       static_cast<float>(base);
  return static_cast<int32_t>(scaled);
}

int32_t TowerDefenseManager::GetHealthBasedOnWave(int32_t baseHealth) const {
  return ScaleByWave(baseHealth, _healthPercentagePerWave, _currWaveIndex);
}

int32_t TowerDefenseManager::GetDamageBasedOnWave(int32_t baseDamage) const {
  return ScaleByWave(baseDamage, _damagePercentagePerWave, _currWaveIndex);
}

int32_t TowerDefenseManager::TotalNumberOfWaves() const {
  return _currentWaveController ? _currentWaveController->NumberOfWaves() : 0;
}

void TowerDefenseManager::StartNormalGame() {
  // Forgotten at once, though the object goes at the end of the frame: a
  // touch later in this frame must not reach the tutorial any more.
  if (engine::GameObject* tutorial = _tutorial.Get()) engine::Destroy(*tutorial);
  _tutorial.Reset();
  if (!_currentWaveController) return;
  _currentWaveController->GetGameObject().SetActive(true);
  // Loads the first wave's seconds, so it comes before the countdown that takes from them.
  ShowNewWave();
  // A countdown left running beside the new one would take two seconds per beat from the shared
  // `_secondsLeft`.
  StopRoutine(_secondsCountingCoroutine);
  _secondsCountingCoroutine = StartRoutine(SecondsCounting());
}

void TowerDefenseManager::UpdateSecondsBasedOnWaveIndex() {
  // With no table picked the total is 0, so this test also keeps the missing controller from being
  // read.
  if (_currWaveIndex < TotalNumberOfWaves()) _secondsLeft = _currentWaveController->GetWaveDuration(_currWaveIndex);
}

void TowerDefenseManager::ShowCountdown() {
  if (DefenceHudLink* hud = DefenceHudLink::Current()) {
    // The second value is the share of the grace time that has passed. With a grace time of 6 it
    // is 0 at 6 seconds left, 0.5 at 3 and 1 at 0; it is negative before that, such as -1 at 12.
    hud->UpdateSecondsText(_secondsLeft,
                           1.0f - static_cast<float>(_secondsLeft) / static_cast<float>(_graceTimer));
  }
}

void TowerDefenseManager::ShowCreaturesLeft() {
  const auto living = static_cast<int32_t>(Enemy::Entities().size());
  if (DefenceHudLink* hud = DefenceHudLink::Current()) {
    hud->UpdateCreaturesLeft(living + _currentWaveController->CreaturesToCome(_currWaveIndex));
  }
}

void TowerDefenseManager::ShowNewWave() {
  UpdateSecondsBasedOnWaveIndex();
  if (DefenceHudLink* hud = DefenceHudLink::Current()) hud->ShowNewWaveUI(_currWaveIndex, TotalNumberOfWaves());
  ShowCountdown();
  _currentWaveController->ActivateWave(_currWaveIndex);
}

float TowerDefenseManager::GetLastSpawnTimeLeftInCurrentWave() const {
  return _currentWaveController->GetLastSpawnTimeLeftInCurrentWave(_currWaveIndex);
}

engine::Routine TowerDefenseManager::SecondsCounting() {
  if (!IsGameOn()) co_return;
  engine::Cadence beat;
  // The first second passes before anything is taken, so a wave starts by showing its full length.
  co_await beat.Next(1);
  for (;;) {
    _secondsLeft = std::clamp(_secondsLeft - 1, 0, MAX_SECONDS);
    // In the last wave the clock still runs down to 0, but it is neither shown nor able to start
    // another wave.
    if (!IsLastWave()) {
      ShowCountdown();
      CheckIfReadyForNewWave();
    }
    if (!IsGameOn()) co_return;
    co_await beat.Next(1);
  }
}

void TowerDefenseManager::CheckIfReadyForNewWave() {
  // A wave is cut short only when nobody is alive and its last spawn time has passed. With a grace
  // time of 6 and the last spawn at 20 seconds left, an empty field at 22 keeps waiting, at 15
  // drops to 6, and at 5 stays as it is.
  if (Enemy::Entities().empty() && GetLastSpawnTimeLeftInCurrentWave() > static_cast<float>(_secondsLeft) &&
      _graceTimer < _secondsLeft) {
    _secondsLeft = _graceTimer;
  }
  if (_secondsLeft > 0) return;
  _currWaveIndex += 1;
  ShowNewWave();
  // The win check starts only here, on moving into the last wave, which is why a table needs at
  // least two waves.
  if (IsLastWave()) {
    StopRoutine(_finalWaveCoroutine);
    _finalWaveCoroutine = StartRoutine(FinalWaveCheckForAllEnemiesKilled());
  }
}

engine::Routine TowerDefenseManager::FinalWaveCheckForAllEnemiesKilled() {
  // The last spawn point has started once the clock passes its delay, but
  // its creatures appear a frame or more later; so the win waits for every
  // spawn point of the wave to have made all of its creatures.
  while (!Enemy::Entities().empty() || !_currentWaveController->HasWaveFinishedSpawning(_currWaveIndex)) {
    ShowCreaturesLeft();
    co_await engine::NextFrame();
  }
  ShowCreaturesLeft();
  // Runs on real time, so a changed game speed does not stretch it. OnGameOver during this wait
  // still stops the routine before the level is raised.
  co_await engine::WaitRealtime(WIN_DELAY_REALTIME);
  // The next level and the battle's money go to the disk in one write.
  engine::SettingsBatch oneWrite;
  PlayerPrefsManager::RaiseCurrentLevel();
  if (DefenceBattleLink* battle = DefenceBattleLink::Current()) battle->LevelCompleted(_currWaveIndex);
}

// Both are stopped because in the last wave they run side by side.
void TowerDefenseManager::OnGameOver() {
  StopRoutine(_secondsCountingCoroutine);
  StopRoutine(_finalWaveCoroutine);
}

bool TowerDefenseManager::IsCountingToNextWave() const {
  return IsRoutineRunning(_secondsCountingCoroutine) && !IsLastWave() && IsGameOn();
}

bool TowerDefenseManager::CanCallNextWaveEarly() const {
  // The countdown test comes first because a running countdown implies a picked table, so the
  // controller can be read after it. Living creatures do not prevent the call, unlike the
  // automatic cut to the grace time.
  return IsCountingToNextWave() && _secondsLeft > 0 && _currentWaveController->HasWaveFinishedSpawning(_currWaveIndex);
}

int32_t TowerDefenseManager::CallNextWaveEarly() {
  if (!CanCallNextWaveEarly()) return 0;
  const int32_t skipped = _secondsLeft;
  // At zero the check below takes its usual path to the next wave and loads that wave's seconds,
  // so the skipped amount has to be read beforehand.
  _secondsLeft = 0;
  CheckIfReadyForNewWave();
  // The called wave counts down from a whole second, as every wave does.
  StopRoutine(_secondsCountingCoroutine);
  _secondsCountingCoroutine = StartRoutine(SecondsCounting());
  return skipped;
}

void TowerDefenseManager::Reflect(engine::Reflector& r) {
  r.Field("_levelWaveControllers", _levelWaveControllers);
  r.Field("_tower", _tower);
  r.Field("_levelOneGems", _levelOneGems);
  r.Field("_tutorialPrefab", _tutorialPrefab);
  r.Field("_graceTimer", _graceTimer);
  r.Field("_scalingPerCycle", _scalingPerCycle);
  r.Field("_enemiesPerCycle", _enemiesPerCycle);
}

}  // namespace game
