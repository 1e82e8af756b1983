/*
 * Picks the level-up card to tap by ranking each pickable card and taking the lowest rank.
 * CardToPick first checks the focus against the battle's stratagem list, then walks the overlay's
 * cards. RankOf builds a rank from the focus, from the levels the StratagemManager holds, and from
 * the order in kLiking. Only the focus is kept between calls.
 */
#include "sim/CardChoice.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "engine/ui/Button.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/SkillsListSO.h"
#include "game/stratagems/StratagemManager.h"
#include "game/ui/GameUI.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradesOverlay.h"

namespace sim {
namespace {

// A new player's liking: guns that work on their own first, then the big
// hit, then what holds creatures back.
constexpr std::array kLiking = {
    game::StratagemType::Sentry,       game::StratagemType::OrbitalStrike, game::StratagemType::SentryFlamethrower,
    game::StratagemType::AcidPool,     game::StratagemType::Mine,          game::StratagemType::SentryViolet,
    game::StratagemType::Barricade,
};

// The index in kLiking: 0 for Sentry, 6 for Barricade, and 7, the list's size, for a type not in
// it, which puts it behind the listed ones.
size_t LikingOf(game::StratagemType type) {
  return static_cast<size_t>(std::find(kLiking.begin(), kLiking.end(), type) - kLiking.begin());
}

// The template a shown skill was made from, by its name; empty when none.
std::string TemplateName(const game::Skill& skill) {
  const game::StratagemManager* manager = game::StratagemManager::Instance();
  const game::SkillsListSO* list = manager ? manager->SkillsList() : nullptr;
  if (!list) return {};
  for (const auto& entry : list->Skills()) {
    if (entry.Get() && entry->stratagemType == skill.stratagemType) return entry.Name();
  }
  return {};
}

}  // namespace

CardChoice::CardChoice(std::string focus) : focus_(std::move(focus)) {}

// Fields compare in order, false before true: without a focus a new Barricade {false, false, 6}
// beats a Sentry already taken {false, true, 0}. With a focus, its card wins even when taken, as
// notFocus is compared first; any other Sentry gets 7 and falls behind the listed types of the
// same taken state.
CardChoice::Rank CardChoice::RankOf(const game::Skill& skill) const {
  const game::StratagemManager* manager = game::StratagemManager::Instance();
  const bool taken = manager && manager->GetSkillLevel(skill.stratagemType) > 0;
  if (focus_.empty()) return {false, taken, LikingOf(skill.stratagemType)};
  const bool isFocus = TemplateName(skill) == focus_;
  const bool isSentry = skill.stratagemType == game::StratagemType::Sentry;
  return {!isFocus, taken, isSentry ? kLiking.size() : LikingOf(skill.stratagemType)};
}

void CardChoice::CheckFocusExists() const {
  const game::StratagemManager* manager = game::StratagemManager::Instance();
  const game::SkillsListSO* list = manager ? manager->SkillsList() : nullptr;
  // Without a list there is nothing to check against, so the focus passes for now; CardToPick asks
  // again on its next call.
  if (focus_.empty() || !list) return;
  std::string names;
  for (const auto& entry : list->Skills()) {
    if (entry.Name() == focus_) return;
    names += (names.empty() ? "" : ", ") + entry.Name();
  }
  throw std::runtime_error("--focus: no stratagem \"" + focus_ + "\"; the battle's stratagems are " + names);
}

const engine::GameObject* CardChoice::CardToPick() const {
  const game::GameUI* hud = game::GameUI::Instance();
  if (!hud || !hud->IsUpgradeOverlayShown() || !hud->UpgradesOverlay()) return nullptr;
  CheckFocusExists();
  const game::UpgradeButton* best = nullptr;
  hud->UpgradesOverlay()->GetGameObject().ForEachComponentInChildren<game::UpgradeButton>(
      false, [&](const game::UpgradeButton& card) {
        const game::Skill* skill = card.ShownSkill();
        const engine::Button* button = card.GetComponent<engine::Button>();
        // The guided first battle leaves one card to pick.
        if (!skill || !card.GetGameObject().ActiveInHierarchy() || !button || !button->IsInteractable()) return;
        // Strictly lower, so the first card seen keeps a tie. Only a card with a skill becomes
        // best, so its ShownSkill can be dereferenced here.
        if (!best || RankOf(*skill) < RankOf(*best->ShownSkill())) best = &card;
      });
  return best ? &best->GetGameObject() : nullptr;
}

}  // namespace sim
