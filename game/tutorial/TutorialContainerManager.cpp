/*
 * Scripts the guided first battle. It waits for the soldier to move, then releases prepared waves
 * one at a time and answers each cleared wave according to _waveCount. Update watches for the
 * clear, but only while _nextWaveOnEmptyWave is raised, which happens a short delay after a
 * release. Alongside this, a routine keeps bringing the hand back until a sentry has been
 * deployed. The last clear stores the tutorial as done, which stops the script and the canvas
 * hints, and then starts the normal game.
 */
#include "game/tutorial/TutorialContainerManager.h"

#include "engine/services/Analytics.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/defence/Wave.h"
#include "game/enemies/Enemy.h"
#include "game/flow/AnalyticsEvents.h"
#include "game/flow/GameManager.h"
#include "game/player/Player.h"
#include "game/tutorial/TutorialCanvasManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/MessageController.h"

namespace game {
namespace {

void ShowWarning(const char* textKey, float seconds) {
  if (GameUI* hud = GameUI::Instance()) hud->ShowWarningMessage(textKey, seconds, MessageController::USE_DEFAULT);
}

}  // namespace

bool TutorialContainerManager::IsPending() { return PlayerPrefsManager::IsTutorial() == 0; }

TutorialContainerManager* TutorialContainerManager::Current() {
  const TowerDefenseManager* director = TowerDefenseManager::Instance();
  const engine::GameObject* tutorial = director ? director->Tutorial() : nullptr;
  return tutorial ? tutorial->GetComponent<TutorialContainerManager>() : nullptr;
}

void TutorialContainerManager::OnSentryDeployed() {
  if (!IsPending()) return;
  // This flag is what ends the reminder routine below.
  if (TutorialContainerManager* tutorial = Current()) tutorial->TurretSkillDeployed = true;
}

bool TutorialContainerManager::IsRunning() {
  const GameManager* battle = GameManager::Instance();
  // With no battle manager present, a pending tutorial counts as running.
  return IsPending() && (!battle || battle->IsGameOn());
}

void TutorialContainerManager::Start() {
  // All waves start switched off; StartNextWave turns them on one by one.
  for (const engine::Ref<engine::GameObject>& wave : _waves) {
    if (wave) wave->SetActive(false);
  }
  if (IsPending() && !_isSwerveTutorialEnabled) StartSwerveTutorialStep();
}

void TutorialContainerManager::LogStep(std::string_view event) const {
  engine::Analytics::LogEvent(event, {{"step", int64_t{_tutorialStep}}});
}

void TutorialContainerManager::StartSwerveTutorialStep() {
  LogStep(AnalyticsEvents::TUTORIAL_STEP_STARTED);
  if (TutorialCanvasManager* canvas = TutorialCanvasManager::WhileRunning()) canvas->SwerveTutorialEnabled(true);
  // Raised even when no canvas could show the hint, so the soldier's first move still ends the
  // step and releases a wave.
  _isSwerveTutorialEnabled = true;
}

void TutorialContainerManager::EndSwerveTutorialStep() {
  LogStep(AnalyticsEvents::TUTORIAL_STEP_COMPLETED);
  _isSwerveTutorialEnabled = false;
  if (TutorialCanvasManager* canvas = TutorialCanvasManager::WhileRunning()) canvas->SwerveTutorialEnabled(false);
  StartNextWave();
  ShowWarning(DEFEAT_ALL_ENEMIES, DEFEAT_ALL_ENEMIES_SECONDS);
}

// A lost battle empties the creature list: the script must not read that as
// a wave wiped out, or a defeat would count as a finished tutorial.
void TutorialContainerManager::Update() {
  const GameManager* battle = GameManager::Instance();
  const Player* soldier = battle ? battle->Player() : nullptr;
  // Tested before the running check, so this step does not depend on a wave having been released.
  if (_isSwerveTutorialEnabled && soldier && soldier->HasMoved()) EndSwerveTutorialStep();
  if (!IsRunning() || !_nextWaveOnEmptyWave) return;
  // A wave whose later spawn points have not started yet is not wiped out,
  // however few of its creatures are left.
  if (Enemy::Entities().empty() && AreReleasedWavesSpawned()) {
    // Lowered before the clear is handled, so one clear is answered once. SetWithDelay raises it
    // again for the next wave.
    _nextWaveOnEmptyWave = false;
    OnReleasedWaveCleared();
  }
  // Reached only once a wave has been armed, so the reminders do not start during the movement
  // step. The stored handle keeps later frames from starting a second routine beside the first.
  if (!_checkIfTurretDeployedCoroutine) _checkIfTurretDeployedCoroutine = StartRoutine(CheckIfTurretDeployedCoroutine());
}

bool TutorialContainerManager::AreReleasedWavesSpawned() const {
  // Checks every wave released so far, not just the latest: with _waveCounter at 1, waves 0 and 1
  // are checked and wave 2 is not. The size test is needed because the counter can run past the
  // end of the list.
  for (int32_t i = 0; i <= _waveCounter && static_cast<size_t>(i) < _waves.size(); ++i) {
    const engine::GameObject* wave = _waves[static_cast<size_t>(i)].Get();
    if (!wave) continue;
    for (const Wave* spawnPoint : wave->GetComponentsInChildren<Wave>(true)) {
      if (!spawnPoint->IsSpawnFinished()) return false;
    }
  }
  return true;
}

void TutorialContainerManager::OnReleasedWaveCleared() {
  // A clear at 2 releases a wave and makes the count 3. A clear at 3 also schedules the hand and
  // makes it 4. A clear at 4 takes the default branch and ends the tutorial.
  switch (_waveCount) {
    case 2:
      StartNextWave();
      break;
    case 3:
      if (_lineRendererGO) _lineRendererGO->SetActive(false);
      Invoke("HandContainerEnabledDelayed", HAND_DELAY, [this] { HandContainerEnabledDelayed(); });
      StartNextWave();
      break;
    default:
      // A hand still up over a cooling-down stratagem would stay for the
      // rest of the battle: past the tutorial no touch takes it down.
      if (TutorialCanvasManager* canvas = TutorialCanvasManager::WhileRunning()) {
        canvas->HandContainerEnabled(false, false);
      }
      // Has to follow the hiding above: once this is stored, IsRunning is false and WhileRunning
      // no longer returns the canvas, so the battle would stay paused.
      PlayerPrefsManager::SetIsTutorial(1);
      Invoke("StartNormalGameWithDelay", NORMAL_GAME_DELAY, [this] { StartNormalGameWithDelay(); });
      break;
  }
}

void TutorialContainerManager::StartNextWave() {
  ++_waveCount;
  ++_waveCounter;
  // Past the end of the list the counters still rise but nothing is switched on: with three waves,
  // index 2 is the last to start.
  if (static_cast<size_t>(_waveCounter) < _waves.size()) {
    if (engine::GameObject* wave = _waves[static_cast<size_t>(_waveCounter)].Get()) wave->SetActive(true);
  }
  // Counts outside 2 to 4 do not arm the watch for an empty field. The delay leaves the new wave
  // time before its clear can be noticed.
  if (_waveCount >= 2 && _waveCount <= 4) Invoke("SetWithDelay", ARM_DELAY, [this] { SetWithDelay(); });
}

void TutorialContainerManager::SetWithDelay() {
  ShowWarning(PROTECT_THE_BASE, PROTECT_THE_BASE_SECONDS);
  _nextWaveOnEmptyWave = true;
}

void TutorialContainerManager::HandContainerEnabledDelayed() {
  if (TutorialCanvasManager* canvas = TutorialCanvasManager::WhileRunning()) canvas->HandContainerEnabled(true, true);
}

void TutorialContainerManager::StartNormalGameWithDelay() {
  const GameManager* battle = GameManager::Instance();
  // The battle may have been lost during the delay, and a finished one must not go on to normal
  // waves.
  if (battle && !battle->IsGameOn()) return;
  if (GameUI* hud = GameUI::Instance()) hud->NextWaveEnable(true);
  if (TowerDefenseManager* director = TowerDefenseManager::Instance()) director->StartNormalGame();
}

// Counted in game time, so the hand comes back 1.5 s after each resume.
engine::Routine TutorialContainerManager::CheckIfTurretDeployedCoroutine() {
  while (!TurretSkillDeployed) {
    co_await engine::Wait(TURRET_CHECK_SECONDS);
    // A sentry may have been placed during the wait; without this second test the hand would come
    // up once more and pause the battle.
    if (TurretSkillDeployed) co_return;
    // From the first reminder on, touching a stratagem only takes the hand down, so repeated
    // reminders do not each release a wave.
    ShouldAdvanceTutorialOnClick = false;
    if (TutorialCanvasManager* canvas = TutorialCanvasManager::WhileRunning()) canvas->HandContainerEnabled(true, false);
  }
}

void TutorialContainerManager::Reflect(engine::Reflector& r) {
  r.Field("_waves", _waves);
  r.Field("_lineRendererGO", _lineRendererGO);
  r.Field("_tutorialStep", _tutorialStep);
}

}  // namespace game
