/*
 * Deals the level-up cards each time the overlay is enabled. OnEnable() decides between the fixed
 * tutorial deal and the random one, and SetupButtons() follows that choice. The random deal gives
 * each viable skill a key, sorts by it and hands the first skills to the cards through
 * UpgradeButton::Setup(). Its two lists are members so that their storage is reused.
 */
#include "game/ui/UpgradesOverlay.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/ui/Button.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/SkillsListSO.h"
#include "game/stratagems/StratagemManager.h"
#include "game/ui/UpgradeButton.h"

namespace game {

void UpgradesOverlay::OnLoaded() {
  // SetupTutorialButtons() indexes the abilities by card number without a bounds check, so a
  // shorter list is refused here. Extra entries are allowed and stay unused.
  if (_tutorialAbilities.size() < _upgradeButtons.size()) {
    throw std::invalid_argument("_tutorialAbilities: expected one stratagem per card (" +
                                std::to_string(_upgradeButtons.size()) + "), got " +
                                std::to_string(_tutorialAbilities.size()));
  }
}

void UpgradesOverlay::OnEnable() {
  // A stored 0 selects the tutorial deal. The choice is kept until the next OnEnable, so calling
  // SetupButtons() in between deals in the same mode.
  _tutorial = PlayerPrefsManager::IsTutorial() == 0;
  SetupButtons();
}

void UpgradesOverlay::SetupButtons() {
  if (_tutorial) {
    SetupTutorialButtons();
  } else {
    SetupShuffledButtons();
  }
}

engine::Event<>& UpgradesOverlay::OnTutorialCardsDealt() {
  struct TutorialCardsEvent : engine::Event<> {};
  return engine::Shared<TutorialCardsEvent>();
}

void UpgradesOverlay::SetupTutorialButtons() {
  // The event goes out before the cards are filled, and also when the list or the manager is
  // missing.
  OnTutorialCardsDealt().Invoke();
  const SkillsListSO* skills = _skillsList.Get();
  const StratagemManager* stratagems = StratagemManager::Instance();
  if (!skills || !stratagems) return;
  for (size_t i = 0; i < _upgradeButtons.size(); ++i) {
    UpgradeButton* card = _upgradeButtons[i].Get();
    const Skill* skill = skills->GetSkill(_tutorialAbilities[i]);
    if (!card || !skill) continue;
    card->Setup(*skill, stratagems->GetSkillLevel(skill->stratagemType));
    engine::Button* button = card->GetComponent<engine::Button>();
    // This has to follow Setup(), which makes every card it fills pressable again.
    if (button && i != TUTORIAL_PICKABLE_CARD) button->SetInteractable(false);
  }
}

// Every viable skill draws one key and the cards take the lowest; the sort
// is stable, so equal keys keep the skills-list order and a seeded battle
// deals the same cards.
void UpgradesOverlay::SetupShuffledButtons() {
  const StratagemManager* stratagems = StratagemManager::Instance();
  std::vector<std::pair<int32_t, const Skill*>>& shuffled = _shuffled;
  shuffled.clear();
  if (stratagems) {
    stratagems->GetViableSkillsForUpgrade(MAX_SKILLS_COUNT, _viable);
    for (const Skill* skill : _viable) {
      shuffled.emplace_back(engine::Random::Range(0, std::numeric_limits<int32_t>::max()), skill);
    }
  }
  // An insertion sort: stable like std::stable_sort, without its buffer.
  for (size_t i = 1; i < shuffled.size(); ++i) {
    // The strict comparison stops at equal keys and so keeps their order. Keys 7, 3, 3 for skills
    // A, B, C first become B, A, C; then C passes A but stops behind B, giving B, C, A.
    for (size_t j = i; j > 0 && shuffled[j].first < shuffled[j - 1].first; --j) std::swap(shuffled[j], shuffled[j - 1]);
  }

  // With nothing left to offer the battle must not wait on an empty overlay.
  if (shuffled.empty()) {
    // This is also the way out when there is no StratagemManager, since the list then stays empty.
    // Past this point the manager is known to exist, which the GetSkillLevel() call below relies
    // on.
    GetGameObject().SetActive(false);
    return;
  }
  for (size_t k = 0; k < _upgradeButtons.size(); ++k) {
    UpgradeButton* card = _upgradeButtons[k].Get();
    if (!card) continue;
    const bool dealt = k < shuffled.size();
    // Set both ways, because a card hidden by a short deal must come back in a fuller one. With
    // two skills and three cards, the third is hidden.
    card->GetGameObject().SetActive(dealt);
    if (dealt) card->Setup(*shuffled[k].second, stratagems->GetSkillLevel(shuffled[k].second->stratagemType));
  }
}

void UpgradesOverlay::Reflect(engine::Reflector& r) {
  r.Field("_upgradeButtons", _upgradeButtons);
  r.Field("_skillsList", _skillsList);
  r.Field("_tutorialAbilities", _tutorialAbilities);
}

}  // namespace game
