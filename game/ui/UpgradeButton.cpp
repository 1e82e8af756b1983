/*
 * Shows one skill as a card and passes a press on to the StratagemManager. Setup() must run before
 * a press can have an effect, since it stores the skill that OnButtonClicked() reads. It also
 * makes the card pressable again, while a press that goes through turns it off until the next
 * Setup(). A caller that wants a locked card therefore has to disable it after Setup().
 */
#include "game/ui/UpgradeButton.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/SkillIcon.h"
#include "game/stratagems/StratagemManager.h"
#include "game/stratagems/StratagemUpgradeHandler.h"
#include "game/stratagems/StratagemUpgradeModel.h"

namespace game {

void UpgradeButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener(*this, [this] { OnButtonClicked(); });
  }
}

void UpgradeButton::Setup(const Skill& skill, int32_t currSkillLevel) {
  _skill = skill;
  if (engine::Text* title = _titleText.Get()) title->SetKey(skill.title);
  if (engine::Text* description = _descriptionText.Get()) description->SetKey(PickDescription(skill, currSkillLevel));

  // Cards are reused from deal to deal, so the icon of the last skill goes first. The reference is
  // cleared as well, because a skill without an icon template sets no new one.
  if (engine::GameObject* old = _icon.Get()) engine::Destroy(*old);
  _icon = nullptr;
  if (const SkillIcon* iconTemplate = skill.skillIcon.Get()) {
    if (engine::Transform* container = _skillIconContainer.Get()) {
      SkillIcon& icon = engine::Instantiate(*iconTemplate, container);
      icon.GetTransform().SetLocalScale(glm::vec3(ICON_SCALE));
      _icon = &icon.GetGameObject();
    }
  }

  if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(true);
  ShowStars(skill, currSkillLevel);
}

const std::string& UpgradeButton::PickDescription(const Skill& skill, int32_t currSkillLevel) {
  // Level 0 means the pick takes the stratagem, so the skill's own text fits. From level 1 on the
  // text comes from the upgrade step looked up for the current level, with the skill's text as the
  // fallback when there is no handler or no step.
  if (currSkillLevel < 1) return skill.description;
  const StratagemUpgradeHandler* handler = StratagemUpgradeHandler::Instance();
  const StratagemUpgradeModel* step = handler ? handler->LastStratagemUpgrade(skill.stratagemType, currSkillLevel) : nullptr;
  return step ? step->Description() : skill.description;
}

// The half star is the level this pick gives. Stars past the highest level
// the stratagem can reach stay hidden, so a short table shows a short row.
void UpgradeButton::ShowStars(const Skill& skill, int32_t currSkillLevel) {
  // The extra one stands for taking the stratagem, which is a level too. With 4 upgrades 5 stars
  // show; at level 2 stars 0 and 1 are full, 2 is half, 3 and 4 are empty, and any star from index
  // 5 on is hidden.
  const int32_t reachable = skill.MaxUpgrades() + 1;
  for (size_t i = 0; i < _starImages.size(); ++i) {
    engine::Image* star = _starImages[i].Get();
    if (!star) continue;
    const int32_t index = static_cast<int32_t>(i);
    star->GetGameObject().SetActive(index < reachable);
    if (index < currSkillLevel) {
      star->SetSprite(_starFull);
    } else if (index == currSkillLevel) {
      star->SetSprite(_starHalf);
    } else {
      star->SetSprite(_starEmpty);
    }
  }
}

engine::Event<>& UpgradeButton::OnPressed() {
  // The local type gives this event a Shared instance distinct from that of other events without
  // arguments.
  struct CardPressedEvent : engine::Event<> {};
  return engine::Shared<CardPressedEvent>();
}

void UpgradeButton::OnButtonClicked() {
  // Listeners are told before the checks below, so they hear of a press even when the card has no
  // skill or there is no manager.
  OnPressed().Invoke();
  const Skill* skill = _skill.Get();
  StratagemManager* stratagems = StratagemManager::Instance();
  if (!skill || !stratagems) return;
  // This comes before the stratagem is taken: if that call led to a new deal, Setup() would enable
  // the card again, and disabling it afterwards would undo that.
  if (engine::Button* button = GetComponent<engine::Button>()) button->SetInteractable(false);  // no second pick
  stratagems->UpgradeOrTakeStratagem(skill->stratagemType);
}

void UpgradeButton::Reflect(engine::Reflector& r) {
  r.Field("_titleText", _titleText);
  r.Field("_descriptionText", _descriptionText);
  r.Field("_skillIconContainer", _skillIconContainer);
  r.Field("_starImages", _starImages);
  r.Field("_starEmpty", _starEmpty);
  r.Field("_starHalf", _starHalf);
  r.Field("_starFull", _starFull);
}

}  // namespace game
