#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "game/stratagems/StratagemType.h"

namespace game {

class ButtonStratagem;
class SkillsListSO;

// The bottom bar of the battle HUD: one button per taken stratagem, in the
// order they were first taken, so a stratagem keeps its slot.
class ButtonsStratagemContainer final : public engine::Component {
  ENGINE_COMPONENT(ButtonsStratagemContainer)

 public:
  // Refills the slots from the taken stratagems and their levels.
  void UpdateButtons(const std::vector<std::pair<StratagemType, int32_t>>& skillsLevel);
  // The first slot's button alone (the tutorial points at it).
  void SetIteractableButtonEnable(bool isEnabled);

  // Keys 1 to 4 tap the slots, for play at a keyboard.
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  std::vector<engine::Ref<ButtonStratagem>> _buttons;
  engine::Asset<SkillsListSO> _skillsList;
};

}  // namespace game
