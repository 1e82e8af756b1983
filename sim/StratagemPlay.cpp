#include "sim/StratagemPlay.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/StratagemManager.h"
#include "game/tutorial/TutorialCanvasManager.h"
#include "game/ui/ButtonStratagem.h"
#include "game/ui/ButtonsStratagemContainer.h"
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

// New stratagems before raising taken ones, each by liking.
std::pair<bool, size_t> Rank(const game::Skill& skill) {
  const game::StratagemManager* manager = game::StratagemManager::Instance();
  const bool taken = manager && manager->GetSkillLevel(skill.stratagemType) > 0;
  return {taken, static_cast<size_t>(std::find(kLiking.begin(), kLiking.end(), skill.stratagemType) - kLiking.begin())};
}

}  // namespace

const engine::GameObject* StratagemPlay::CardToPick() {
  const game::GameUI* hud = game::GameUI::Instance();
  if (!hud || !hud->IsUpgradeOverlayShown() || !hud->UpgradesOverlay()) return nullptr;
  const game::UpgradeButton* best = nullptr;
  for (const game::UpgradeButton* card :
       hud->UpgradesOverlay()->GetGameObject().GetComponentsInChildren<game::UpgradeButton>()) {
    const game::Skill* skill = card->ShownSkill();
    const engine::Button* button = card->GetComponent<engine::Button>();
    // The guided first battle leaves one card to pick.
    if (!skill || !card->GetGameObject().ActiveInHierarchy() || !button || !button->IsInteractable()) continue;
    if (!best || Rank(*skill) < Rank(*best->ShownSkill())) best = card;
  }
  return best ? &best->GetGameObject() : nullptr;
}

bool StratagemPlay::IsDeploying() {
  const game::StratagemManager* manager = game::StratagemManager::Instance();
  return manager && manager->SkillTypeDeploying();
}

const engine::GameObject* StratagemPlay::ButtonToTouch(float nearestEnemy) {
  const double now = engine::Time::GameTime();
  if (nearestEnemy > kWorthDistance || now - lastTouch_ < kTouchInterval || IsDeploying()) return nullptr;
  const engine::GameObject* button = FirstReadyButton();
  if (button) lastTouch_ = now;
  return button;
}

const engine::GameObject* StratagemPlay::ButtonTheHandPointsAt() {
  const game::TutorialCanvasManager* tutorial = game::TutorialCanvasManager::WhileRunning();
  return tutorial && tutorial->IsHandShown() && tutorial->IsHoldingBattle() ? FirstReadyButton() : nullptr;
}

const engine::GameObject* StratagemPlay::FirstReadyButton() {
  const game::GameUI* hud = game::GameUI::Instance();
  const game::ButtonsStratagemContainer* bar = hud ? hud->ButtonsStratagemContainer() : nullptr;
  if (!bar || !bar->GetGameObject().ActiveInHierarchy()) return nullptr;
  for (const game::ButtonStratagem* slot : bar->GetGameObject().GetComponentsInChildren<game::ButtonStratagem>()) {
    const engine::Button* button = slot->Button();
    if (slot->IsEmpty() || slot->IsCoolingDown() || !button || !button->IsInteractable()) continue;
    return &button->GetGameObject();
  }
  return nullptr;
}

}  // namespace sim
