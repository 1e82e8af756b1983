#include "game/ui/ButtonsStratagemContainer.h"

#include <array>

#include "engine/ui/Button.h"
#include "game/stratagems/SkillsListSO.h"
#include "game/ui/ButtonStratagem.h"
#include "game/ui/KeyPress.h"

namespace game {
namespace {

// The keyboard's stand-in for a thumb: keys 1 to 4 tap the slots in order.
constexpr std::array kSlotKeys = {engine::Key::Num1, engine::Key::Num2, engine::Key::Num3, engine::Key::Num4};

}  // namespace

void ButtonsStratagemContainer::UpdateButtons(const std::vector<std::pair<StratagemType, int32_t>>& skillsLevel) {
  for (const engine::Ref<ButtonStratagem>& slot : _buttons) {
    if (ButtonStratagem* button = slot.Get(); button && !button->IsEmpty()) button->RemoveSkill();
  }
  const SkillsListSO* skills = _skillsList.Get();
  if (!skills) return;
  size_t next = 0;
  for (const auto& [type, level] : skillsLevel) {
    const Skill* skill = skills->GetSkill(type);
    if (!skill || next >= _buttons.size()) continue;
    if (ButtonStratagem* button = _buttons[next].Get()) button->AddSkill(*skill);
    ++next;
  }
}

void ButtonsStratagemContainer::SetIteractableButtonEnable(bool isEnabled) {
  if (_buttons.empty()) return;
  const ButtonStratagem* first = _buttons.front().Get();
  if (engine::Button* button = first ? first->Button() : nullptr) button->SetInteractable(isEnabled);
}

// A key taps the middle of its slot the way a finger would: a slot covered
// by the card overlay, or cooling down, ignores it too.
void ButtonsStratagemContainer::Update() {
  for (size_t i = 0; i < kSlotKeys.size() && i < _buttons.size(); ++i) {
    if (!engine::Input::GetKeyDown(kSlotKeys[i])) continue;
    const ButtonStratagem* slot = _buttons[i].Get();
    if (engine::Button* button = slot ? slot->Button() : nullptr) PressLikeAFinger(*button);
  }
}

void ButtonsStratagemContainer::Reflect(engine::Reflector& r) {
  r.Field("_buttons", _buttons);
  r.Field("_skillsList", _skillsList);
}

}  // namespace game
