/*
 * Drives the end of a level from two named scene calls, both ignored unless the exit's objective
 * is active. That flag is the gate: Awake clears it, the mission sets it when its main objective
 * completes, and boarding clears it again. Landing only shows the spaceship's object; boarding
 * fires the lift-off, seats the soldier and starts a routine that waits and then completes the
 * level.
 */
#include "game/missions/ExitController.h"

#include "engine/media/Animator.h"
#include "game/missions/LevelManager.h"
#include "game/missions/ObjectiveController.h"
#include "game/player/BattleLink.h"
#include "game/player/Player.h"

namespace game {
namespace {

constexpr std::string_view kLanding = "TriggerSpaceshipLanding";
constexpr std::string_view kBoarding = "TriggerPlayerBoarding";

}  // namespace

void ExitController::Awake() {
  _objectiveController = GetComponent<ObjectiveController>();
  // Hidden here so that HasLanded, which reads the object's own active flag, starts out false.
  if (engine::Animator* spaceship = _spaceshipAnimator.Get()) spaceship->GetGameObject().SetActive(false);
  if (ObjectiveController* objective = _objectiveController.Get()) objective->ActivateObjective(false);
}

bool ExitController::IsOpen() const {
  const ObjectiveController* objective = _objectiveController.Get();
  return objective && objective->IsActive();
}

bool ExitController::HasLanded() const {
  const engine::Animator* spaceship = _spaceshipAnimator.Get();
  return spaceship && spaceship->GetGameObject().ActiveSelf();
}

void ExitController::TriggerSpaceshipLanding() {
  if (!IsOpen()) return;
  if (engine::Animator* spaceship = _spaceshipAnimator.Get()) spaceship->GetGameObject().SetActive(true);
}

void ExitController::TriggerPlayerBoarding() {
  if (!IsOpen()) return;
  // IsOpen has just shown that the reference is set. Closing the exit before anything else makes a
  // second boarding call return early, so ExitLevel starts once.
  _objectiveController->ActivateObjective(false);
  _boarded = true;
  if (engine::Animator* spaceship = _spaceshipAnimator.Get()) spaceship->SetTrigger(ANIM_LIFT_OFF);
  Player* soldier = BattleLink::CurrentSoldier();
  if (engine::Transform* seat = _playerSpaceshipTransform.Get(); soldier && seat) soldier->MovePlayerToTheSpaceship(*seat);
  StartRoutine(ExitLevel());
}

engine::Routine ExitController::ExitLevel() {
  // Completing the level reloads the scene, so this wait is the time the lift-off has on screen.
  co_await engine::Wait(EXIT_DELAY);
  if (LevelManager* levels = LevelManager::Instance()) levels->CompleteCurrentLevel();
}

bool ExitController::HasCall(std::string_view call) const { return call == kLanding || call == kBoarding; }

void ExitController::Call(std::string_view call) {
  if (call == kLanding) TriggerSpaceshipLanding();
  if (call == kBoarding) TriggerPlayerBoarding();
}

void ExitController::Reflect(engine::Reflector& r) {
  r.Field("_spaceshipAnimator", _spaceshipAnimator);
  r.Field("_playerSpaceshipTransform", _playerSpaceshipTransform);
}

}  // namespace game
