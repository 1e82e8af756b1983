#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class Skill;

// One level-up card: a stratagem's icon, its title, its level as stars and
// what the pick gives. Touching it takes the stratagem or raises its level.
class UpgradeButton final : public engine::Component {
  ENGINE_COMPONENT(UpgradeButton)

 public:
  static constexpr float ICON_SCALE = 1.44f;

  // A card was picked, before it takes its stratagem.
  static engine::Event<>& OnPressed();

  // Shows `skill` at `currSkillLevel` (0 while not taken).
  void Setup(const Skill& skill, int32_t currSkillLevel);
  void OnButtonClicked();
  const Skill* ShownSkill() const { return _skill.Get(); }

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // The text of the step this pick adds: the skill's own description while
  // it is not taken.
  static const std::string& PickDescription(const Skill& skill, int32_t currSkillLevel);
  void ShowStars(const Skill& skill, int32_t currSkillLevel);

  engine::Ref<engine::Text> _titleText;
  engine::Ref<engine::Text> _descriptionText;
  engine::Ref<engine::Transform> _skillIconContainer;
  std::vector<engine::Ref<engine::Image>> _starImages;
  engine::Asset<engine::Sprite> _starEmpty;
  engine::Asset<engine::Sprite> _starHalf;
  engine::Asset<engine::Sprite> _starFull;

  engine::Ref<const Skill> _skill;
  engine::Ref<engine::GameObject> _icon;
};

}  // namespace game
