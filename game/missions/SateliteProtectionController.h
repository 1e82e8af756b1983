/*
 * Declares a component that joins two side terminals and a main terminal into one objective. Scene
 * events reach it by name through Call; the side terminals meet in TriggerSideTerminal and share
 * the stage counter, while the main terminal completes the objective directly. References to scene
 * parts come in through Reflect, which does not list the flags or the stage, so those start from
 * the defaults given here.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "game/missions/SceneEventTarget.h"

namespace engine {
class Animator;
}

namespace game {

class ObjectiveController;

// The satellite to protect: each side terminal, in either order, fires once,
// releases its enemy group and moves the satellite a stage on; the second
// one enables the main terminal, which completes the objective.
class SateliteProtectionController final : public engine::Component, public SceneEventTarget {
  ENGINE_COMPONENT(SateliteProtectionController)

 public:
  // Trigger names passed to the satellite's animator, so they must match the ones it defines.
  static constexpr const char* ANIM_STAGE_1 = "stage_1";
  static constexpr const char* ANIM_STAGE_2 = "stage_2";

  void TriggerLeftTerminal();
  void TriggerRightTerminal();
  void TriggerMainTerminal();
  // Nothing while the objective is not active.
  void TriggerNextSateliteStage();
  void EnableMainTerminal();

  // 0 at the start, 1 after one side terminal and 2 after both, if the objective was active each
  // time.
  int32_t Stage() const { return stage; }
  bool IsLeftTerminalActivated() const { return _isLeftTerminalActivated; }
  bool IsRightTerminalActivated() const { return _isRightTerminalActivated; }

  bool HasCall(std::string_view call) const override;
  void Call(std::string_view call) override;

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // One side's parts, held as references into the controller; built as a temporary for a single
  // call and not to be stored.
  struct SideTerminal {
    bool& activated;
    engine::Ref<engine::GameObject>& enemyGroup;
    engine::Ref<engine::GameObject>& activationLight;
    engine::Ref<engine::GameObject>& lightRed;
    engine::Ref<engine::GameObject>& lightGreen;
  };
  void TriggerSideTerminal(const SideTerminal& terminal);

  engine::Ref<engine::Animator> _sateliteAnimator;
  engine::Ref<engine::GameObject> _sateliteActivationVfx;
  engine::Ref<engine::GameObject> _enemyGroupForLeftTerminal;
  engine::Ref<engine::GameObject> _enemyGroupForRightTerminal;
  engine::Ref<engine::GameObject> _mainTerminalTrigger;
  engine::Ref<engine::GameObject> _activationLightLeftTerminal;
  engine::Ref<engine::GameObject> _activationLightRightTerminal;
  engine::Ref<engine::GameObject> _leftLightRed;
  engine::Ref<engine::GameObject> _leftLightGreen;
  engine::Ref<engine::GameObject> _rightLightRed;
  engine::Ref<engine::GameObject> _rightLightGreen;
  engine::Ref<engine::GameObject> _cylinderLightRed;
  engine::Ref<engine::GameObject> _cylinderLightGreen;
  engine::Ref<engine::GameObject> _cylinderRotatingLight;
  // Set on the side's first use and not cleared again, even if the stage did not move.
  bool _isLeftTerminalActivated = false;
  bool _isRightTerminalActivated = false;
  // Looked up on the same object in Awake, which is why Reflect leaves it out.
  engine::Ref<ObjectiveController> _objectiveController;
  int32_t stage = 0;
};

}  // namespace game
