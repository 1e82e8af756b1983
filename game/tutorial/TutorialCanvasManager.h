#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace game {

class ButtonStratagem;

// The tutorial's part of the battle HUD: the joystick hint with its dimming,
// the hand over the cards, and the hand over the stratagem bar, which holds
// the battle until the player touches a stratagem.
class TutorialCanvasManager final : public engine::Component {
  ENGINE_COMPONENT(TutorialCanvasManager)

 public:
  // Keys of the string table.
  static constexpr const char* DEPLOY_ABILITY = "MessageDeployAStratagem";
  static constexpr const char* SELECT_ABILITY = "MessageSelectAStratagem";
  static constexpr float HINT_MESSAGE_SECONDS = 2;

  // The battle HUD's tutorial canvas (the one awake) while the tutorial runs, or nullptr:
  // once it is done the cards and buttons act as in any battle, and a lost
  // battle gets no more hints. A hint shown past that point would pause a
  // battle that no touch resumes.
  static TutorialCanvasManager* WhileRunning();

  // The hand over the stratagem bar. Showing it pauses the battle while a
  // stratagem can be touched; hiding it resumes what it paused, and with
  // `advanceTutorial`, after a shown hand, releases the next tutorial wave.
  void HandContainerEnabled(bool isEnabled, bool advanceTutorial);
  void HandCardContainerEnabled(bool isEnabled);
  void SwerveTutorialEnabled(bool isEnabled);

  bool IsHandShown() const;
  bool IsHandCardShown() const;
  bool IsSwerveTutorialShown() const;
  // The hand holds the battle paused.
  bool IsHoldingBattle() const { return _pausedBattle; }

  void Awake() override;
  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // Holds the battle only while some stratagem button can take the touch
  // that lets it go: a paused battle freezes every cooldown.
  void HoldBattle(bool hold);
  static bool CanTouchAStratagem();
  // The stratagem bar's slots in screen order, the first first.
  static std::vector<ButtonStratagem*> Slots();

  engine::Ref<engine::GameObject> _fade;
  engine::Ref<engine::GameObject> _fadeBottomBar;
  engine::Ref<engine::GameObject> _swerveTutorial;
  engine::Ref<engine::GameObject> _handContainer;
  engine::Ref<engine::GameObject> _handCardContainer;

  int32_t _count = 0;
  bool _lastPos = true;
  bool _pausedBattle = false;
};

}  // namespace game
