/*
 * Takes one slot of the bar through filling, pressing and cooling down. AddSkill clones the
 * stratagem's icon into the slot and keeps references to the parts that get dimmed and flashed. A
 * press is announced first, then the stratagem manager is handed a callback that starts the
 * cooldown. SetOnCooldown switches button, countdown and icon together, and the stopwatch routine
 * calls it again at the end. The cooldown belongs to the slot and not to the icon, so icons may be
 * swapped while it runs.
 */
#include "game/ui/ButtonStratagem.h"

#include <cstdio>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/SkillIcon.h"
#include "game/stratagems/StratagemExtensions.h"
#include "game/stratagems/StratagemManager.h"
#include "game/stratagems/StratagemUpgradeHandler.h"

namespace game {
namespace {

// Seconds with one decimal, as the countdown shows them.
std::string CooldownText(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

// Two types with the same empty payload: the shared event is picked by type, so a single struct
// would merge the two announcements.
struct SkillAddedEvent : engine::Event<> {};
struct PressedEvent : engine::Event<> {};

}  // namespace

engine::Event<>& ButtonStratagem::OnSkillAdded() { return engine::Shared<SkillAddedEvent>(); }

engine::Event<>& ButtonStratagem::OnPressed() { return engine::Shared<PressedEvent>(); }

void ButtonStratagem::OnEnable() {
  // A new icon joins while the one it replaces waits for the frame's end.
  GetTransform().KeepRoomForChildren(GetTransform().ChildCount() + 2);
  if (engine::Button* button = _button.Get()) {
    // The id is kept so that OnDisable can take off this same listener; without that, each enable
    // would add another and one press would count several times.
    _clickListener = button->onClick.AddListener(*this, [this] { OnClick(); });
  }
}

void ButtonStratagem::OnDisable() {
  if (engine::Button* button = _button.Get()) button->onClick.RemoveListener(_clickListener);
  _clickListener = 0;
}

void ButtonStratagem::AddSkill(const Skill& skill) {
  const SkillIcon* iconTemplate = skill.skillIcon.Get();
  // A skill without an icon leaves the slot as it was, and OnSkillAdded is not raised.
  if (!iconTemplate) return;
  _stratagemType = iconTemplate->StratagemType();
  SkillIcon& icon = engine::Instantiate(*iconTemplate, &GetTransform());
  icon.GetTransform().SetSiblingIndex(0);  // behind the cooldown and the amount circle
  _skillIcon = icon;
  _flashImage = icon.FlashImage();
  _canvasGroup = icon.CanvasGroup();
  _isEmpty = false;
  // A slot refilled while it cools down keeps its cooldown, so its new icon
  // is dimmed like the old one.
  if (engine::CanvasGroup* group = _canvasGroup.Get(); group && IsCoolingDown()) group->SetAlpha(COOLDOWN_ICON_ALPHA);

  const int32_t count = InventoryCount(skill);
  if (engine::GameObject* circle = _amountCircle.Get()) circle->SetActive(count > 0);
  if (engine::Text* label = _amountCircleText.Get(); label && count > 0) label->SetText(std::to_string(count));

  OnSkillAdded().Invoke();
}

void ButtonStratagem::RemoveSkill() {
  if (_isEmpty) return;
  _stratagemType = game::StratagemType::None;
  // With these references cleared, a cooldown that ends on an empty slot has no group to brighten
  // and no image to flash.
  _flashImage = nullptr;
  _canvasGroup = nullptr;
  _isEmpty = true;
  if (SkillIcon* icon = _skillIcon.Get()) engine::Destroy(icon->GetGameObject());
  _skillIcon = nullptr;
}

void ButtonStratagem::OnClick() {
  if (!_skillIcon) return;
  OnPressed().Invoke();
  StratagemManager* stratagems = StratagemManager::Instance();
  if (!stratagems) return;
  // The callback may run after this slot is gone, so it holds a Ref and checks it instead of
  // capturing this.
  const engine::Ref<ButtonStratagem> self(this);
  stratagems->OnSkillClicked(_stratagemType, [self](float cooldownTime) {
    if (ButtonStratagem* slot = self.Get()) slot->SetOnCooldown(true, cooldownTime);
  });
}

// Both ends of a cooldown pass through here, and cooldownTime is read only at the start. Starting
// again during a cooldown stops the old stopwatch first, so two never write the same bar.
void ButtonStratagem::SetOnCooldown(bool setOnCooldown, float cooldownTime) {
  if (setOnCooldown) {
    _cooldownTime = cooldownTime;
    if (engine::Image* bar = _radialBar.Get()) bar->SetFillAmount(0);
    _timeLeft = _cooldownTime;
  }
  if (engine::Button* button = _button.Get()) button->SetInteractable(!setOnCooldown);
  ShowTimeLeft();
  if (engine::GameObject* container = _cooldownContainer.Get()) container->SetActive(setOnCooldown);
  if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(setOnCooldown ? COOLDOWN_ICON_ALPHA : 1.0f);
  StopRoutine(_stopwatchCoroutine);
  if (setOnCooldown) _stopwatchCoroutine = StartRoutine(StopwatchCoroutine());
}

void ButtonStratagem::ShowTimeLeft() {
  if (engine::Text* text = _timeText.Get()) text->SetText(CooldownText(_timeLeft));
}

// Counted in game time, so the cooldown stands still while the battle is paused.
engine::Routine ButtonStratagem::StopwatchCoroutine() {
  // Elapsed time is taken from this one stamp and not summed frame by frame, so no error builds
  // up. Two seconds into a cooldown of 8, the bar stands at 0.25 and the text reads 6.0.
  const double startTime = engine::Time::GameTime();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::GameTime() - startTime);
    // Leaves before the division below, so a cooldown of 0 ends on the first pass without dividing
    // by zero.
    if (elapsed >= _cooldownTime) break;
    if (engine::Image* bar = _radialBar.Get()) bar->SetFillAmount(elapsed / _cooldownTime);
    _timeLeft = _cooldownTime - elapsed;
    ShowTimeLeft();
    co_await engine::NextFrame();
  }
  _timeLeft = 0;
  if (engine::Image* bar = _radialBar.Get()) bar->SetFillAmount(1);
  _stopwatchCoroutine = {};  // this routine is ending: SetOnCooldown must not stop it mid-step
  SetOnCooldown(false, 0);
  Flash();
}

void ButtonStratagem::Flash() {
  engine::Image* flash = _flashImage.Get();
  if (!flash) return;
  flash->GetGameObject().SetActive(true);
  flash->SetColor({1, 1, 1, 1});
  // RemoveSkill may destroy the icon during the fade, so the completion goes through a Ref.
  const engine::Ref<engine::Image> target(flash);
  engine::Tween::Fade(*flash, 0.0f, FLASH_FADE_SECONDS).OnComplete([target] {
    if (engine::Image* image = target.Get()) image->GetGameObject().SetActive(false);
  });
}

int32_t ButtonStratagem::InventoryCount(const Skill& skill) {
  const StratagemManager* stratagems = StratagemManager::Instance();
  const StratagemUpgradeHandler* handler = StratagemUpgradeHandler::Instance();
  UpgradeModels models;
  // The level is passed less one, so a skill at level 1 asks with 0. If a manager is absent or no
  // upgrades are found, the base count stands.
  if (!stratagems || !handler ||
      !handler->TryGetStratagemUpgrades(skill.stratagemType, stratagems->GetSkillLevel(skill.stratagemType) - 1,
                                        models)) {
    return skill.baseInventoryCount;
  }
  const float count =
      StratagemExtensions::CalculateTotalNumberOfObjects(*models, static_cast<float>(skill.baseInventoryCount));
  return static_cast<int32_t>(count);  // truncated toward zero, as the skill's own count
}

void ButtonStratagem::Reflect(engine::Reflector& r) {
  r.Field("_stratagemType", _stratagemType);
  r.Field("_button", _button);
  r.Field("_radialBar", _radialBar);
  r.Field("_timeText", _timeText);
  r.Field("_cooldownContainer", _cooldownContainer);
  r.Field("_amountCircle", _amountCircle);
  r.Field("_amountCircleText", _amountCircleText);
}

}  // namespace game
