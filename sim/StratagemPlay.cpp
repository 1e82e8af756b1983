/*
 * Chooses which stratagem button to touch, either in the normal run of battle or while the
 * tutorial's hand holds it. Both ways end in FirstReadyButton; only ButtonToTouch is paced,
 * through lastTouch_.
 */
#include "sim/StratagemPlay.h"

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/stratagems/StratagemManager.h"
#include "game/tutorial/TutorialCanvasManager.h"
#include "game/ui/ButtonStratagem.h"
#include "game/ui/ButtonsStratagemContainer.h"
#include "game/ui/GameUI.h"

namespace sim {

bool StratagemPlay::IsDeploying() {
  const game::StratagemManager* manager = game::StratagemManager::Instance();
  return manager && manager->SkillTypeDeploying();
}

const engine::GameObject* StratagemPlay::ButtonToTouch(float nearestEnemy) {
  const double now = engine::Time::GameTime();
  // After a touch at 10.0 s the next can come at 11.0 s. lastTouch_ starts one interval below
  // zero, so a touch at time 0 is already allowed.
  if (nearestEnemy > kWorthDistance || now - lastTouch_ < kTouchInterval || IsDeploying()) return nullptr;
  const engine::GameObject* button = FirstReadyButton();
  // Only a button handed out starts the interval; finding none ready leaves the next call free to
  // try again.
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
  const engine::GameObject* ready = nullptr;
  bar->GetGameObject().ForEachComponentInChildren<game::ButtonStratagem>(false, [&](const game::ButtonStratagem& slot) {
    const engine::Button* button = slot.Button();
    // Once ready is set the remaining slots are passed over, so the first usable one in the bar's
    // order wins.
    if (ready || slot.IsEmpty() || slot.IsCoolingDown() || !button || !button->IsInteractable()) return;
    ready = &button->GetGameObject();
  });
  return ready;
}

}  // namespace sim
