#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "game/stratagems/StratagemType.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace game {

class Skill;
class SkillIcon;

// One slot of the stratagem bar. Touching it asks the stratagem manager to
// deploy its stratagem; once the deployment is done the slot cools down,
// with a radial bar and a countdown, and flashes when it is ready again.
class ButtonStratagem final : public engine::Component {
  ENGINE_COMPONENT(ButtonStratagem)

 public:
  static constexpr float COOLDOWN_ICON_ALPHA = 0.2f;
  static constexpr float FLASH_FADE_SECONDS = 0.3f;

  game::StratagemType StratagemType() const { return _stratagemType; }
  bool IsEmpty() const { return _isEmpty; }
  engine::Button* Button() const { return _button.Get(); }
  bool IsCoolingDown() const { return IsRoutineRunning(_stopwatchCoroutine); }

  // A slot got a stratagem's icon.
  static engine::Event<>& OnSkillAdded();
  // A slot with a stratagem was touched, before it asks for the deployment.
  static engine::Event<>& OnPressed();

  // Puts the stratagem's icon on the slot and shows how many of it may stand.
  void AddSkill(const Skill& skill);
  // Clears the slot; a cooldown under way goes on.
  void RemoveSkill();
  void OnClick();
  void SetOnCooldown(bool setOnCooldown, float cooldownTime);

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine StopwatchCoroutine();
  void ShowTimeLeft();
  void Flash();
  // The count on the amount circle: the base count folded with the
  // upgrades taken so far.
  static int32_t InventoryCount(const Skill& skill);

  game::StratagemType _stratagemType = game::StratagemType::None;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _radialBar;
  engine::Ref<engine::Text> _timeText;
  engine::Ref<engine::GameObject> _cooldownContainer;
  engine::Ref<engine::GameObject> _amountCircle;
  engine::Ref<engine::Text> _amountCircleText;

  bool _isEmpty = true;
  float _cooldownTime = 0;
  float _timeLeft = 0;
  engine::Ref<SkillIcon> _skillIcon;
  engine::Ref<engine::Image> _flashImage;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::RoutineHandle _stopwatchCoroutine;
  engine::Event<>::ListenerId _clickListener = 0;
};

}  // namespace game
