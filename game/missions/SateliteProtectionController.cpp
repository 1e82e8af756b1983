/*
 * Runs a sequence of three terminals started by named scene calls. The two side terminals share
 * one path, TriggerSideTerminal, which is handed references to that side's own flag, enemy group
 * and lights. The first use of each advances a common stage counter while the objective is active,
 * and the second advance shows the main terminal's trigger. The main terminal completes the
 * objective found on the same object.
 */
#include "game/missions/SateliteProtectionController.h"

#include "engine/media/Animator.h"
#include "game/missions/ObjectiveController.h"

namespace game {
namespace {

constexpr std::string_view kLeft = "TriggerLeftTerminal";
constexpr std::string_view kRight = "TriggerRightTerminal";
constexpr std::string_view kMain = "TriggerMainTerminal";

// A reference that gives no object is skipped, so one unset part does not stop the rest of a step.
void Show(const engine::Ref<engine::GameObject>& part, bool shown) {
  if (engine::GameObject* object = part.Get()) object->SetActive(shown);
}

}  // namespace

void SateliteProtectionController::Awake() {
  _objectiveController = GetComponent<ObjectiveController>();
  // The red and green lights are not set here; they keep the scene's state until a terminal
  // switches them.
  Show(_sateliteActivationVfx, false);
  Show(_enemyGroupForLeftTerminal, false);
  Show(_enemyGroupForRightTerminal, false);
  Show(_mainTerminalTrigger, false);
  Show(_activationLightLeftTerminal, true);
  Show(_activationLightRightTerminal, true);
}

void SateliteProtectionController::TriggerLeftTerminal() {
  TriggerSideTerminal({_isLeftTerminalActivated, _enemyGroupForLeftTerminal, _activationLightLeftTerminal,
                       _leftLightRed, _leftLightGreen});
}

void SateliteProtectionController::TriggerRightTerminal() {
  TriggerSideTerminal({_isRightTerminalActivated, _enemyGroupForRightTerminal, _activationLightRightTerminal,
                       _rightLightRed, _rightLightGreen});
}

// Once only, even while the satellite cannot move on: the group still comes
// and the light still turns green.
void SateliteProtectionController::TriggerSideTerminal(const SideTerminal& terminal) {
  if (terminal.activated) return;
  // This writes the controller's own flag: the struct is const, but const does not reach through
  // its reference members.
  terminal.activated = true;
  TriggerNextSateliteStage();
  Show(terminal.enemyGroup, true);
  Show(terminal.activationLight, false);
  Show(terminal.lightRed, false);
  Show(terminal.lightGreen, true);
}

void SateliteProtectionController::TriggerNextSateliteStage() {
  const ObjectiveController* objective = _objectiveController.Get();
  if (!objective || !objective->IsActive()) return;
  // Whichever side comes first sees s = 0 and fires stage_1; the other sees s = 1, fires stage_2
  // and enables the main terminal. A call after that would raise the counter and do nothing else.
  const int32_t s = stage;
  stage = s + 1;
  engine::Animator* satelite = _sateliteAnimator.Get();
  if (s == 0) {
    if (satelite) satelite->SetTrigger(ANIM_STAGE_1);
  } else if (s == 1) {
    if (satelite) satelite->SetTrigger(ANIM_STAGE_2);
    // Kept outside the animator check, so a satellite without an animator still gets its main
    // terminal.
    EnableMainTerminal();
  }
}

void SateliteProtectionController::EnableMainTerminal() {
  Show(_mainTerminalTrigger, true);
  // Red marks the main terminal as waiting; TriggerMainTerminal swaps it for green.
  Show(_cylinderLightRed, true);
  Show(_cylinderLightGreen, false);
}

void SateliteProtectionController::TriggerMainTerminal() {
  // The objective's listeners run inside this call, before the effect and the lights below change.
  if (ObjectiveController* objective = _objectiveController.Get()) objective->CompleteObjective();
  Show(_sateliteActivationVfx, true);
  Show(_cylinderLightRed, false);
  Show(_cylinderLightGreen, true);
}

// Has to accept the same names that Call handles, so a new terminal needs an entry in both.
bool SateliteProtectionController::HasCall(std::string_view call) const {
  return call == kLeft || call == kRight || call == kMain;
}

void SateliteProtectionController::Call(std::string_view call) {
  if (call == kLeft) TriggerLeftTerminal();
  if (call == kRight) TriggerRightTerminal();
  if (call == kMain) TriggerMainTerminal();
}

void SateliteProtectionController::Reflect(engine::Reflector& r) {
  r.Field("_sateliteAnimator", _sateliteAnimator);
  r.Field("_sateliteActivationVfx", _sateliteActivationVfx);
  r.Field("_enemyGroupForLeftTerminal", _enemyGroupForLeftTerminal);
  r.Field("_enemyGroupForRightTerminal", _enemyGroupForRightTerminal);
  r.Field("_mainTerminalTrigger", _mainTerminalTrigger);
  r.Field("_activationLightLeftTerminal", _activationLightLeftTerminal);
  r.Field("_activationLightRightTerminal", _activationLightRightTerminal);
  r.Field("_leftLightRed", _leftLightRed);
  r.Field("_leftLightGreen", _leftLightGreen);
  r.Field("_rightLightRed", _rightLightRed);
  r.Field("_rightLightGreen", _rightLightGreen);
  r.Field("_cylinderLightRed", _cylinderLightRed);
  r.Field("_cylinderLightGreen", _cylinderLightGreen);
  r.Field("_cylinderRotatingLight", _cylinderRotatingLight);
}

}  // namespace game
