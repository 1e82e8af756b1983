/*
 * Shows and hides the tutorial's hints on the battle HUD and pauses the battle while the player is
 * asked to touch a stratagem. Awake ties the hints to button and card events, each of which looks
 * up the running canvas when it fires. HandContainerEnabled does most of the work: it shows or
 * hides the hand, adjusts the stratagem bar, holds or frees the battle and may release the next
 * wave. It depends on what earlier calls left in _count, _lastPos and _pausedBattle, so the order
 * of calls matters.
 */
#include "game/tutorial/TutorialCanvasManager.h"

#include <vector>

#include "engine/ui/Button.h"
#include "game/flow/GameManager.h"
#include "game/tutorial/TutorialContainerManager.h"
#include "game/ui/ButtonStratagem.h"
#include "game/ui/ButtonsStratagemContainer.h"
#include "game/ui/GameUI.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradesOverlay.h"

namespace game {
namespace {

bool IsShown(const engine::Ref<engine::GameObject>& object) {
  const engine::GameObject* target = object.Get();
  return target && target->ActiveSelf();
}

void ShowHint(const char* textKey) {
  if (GameUI* hud = GameUI::Instance()) {
    hud->ShowHint(textKey, TutorialCanvasManager::HINT_MESSAGE_SECONDS);
  }
}

}  // namespace

// The hints follow the buttons and the cards; each goes to the canvas that
// is running then.
void TutorialCanvasManager::Awake() {
  engine::Living<TutorialCanvasManager>().Reset(this);
  auto whileRunning = [this](engine::Event<>& event, void (*hint)(TutorialCanvasManager&)) {
    // The listener captures only the hint function and not this canvas, so an event that comes
    // after the tutorial has ended finds nullptr and does nothing.
    event.AddListener(*this, [hint] {
      if (TutorialCanvasManager* canvas = WhileRunning()) hint(*canvas);
    });
  };
  // The second argument has no effect here, because a wave is released only when the hand is
  // hidden.
  whileRunning(ButtonStratagem::OnSkillAdded(), [](TutorialCanvasManager& c) { c.HandContainerEnabled(true, true); });
  whileRunning(ButtonStratagem::OnPressed(), [](TutorialCanvasManager& c) {
    const TutorialContainerManager* tutorial = TutorialContainerManager::Current();
    // The tutorial clears this flag once it starts repeating the hand as a reminder, so touches
    // after that hide the hand without releasing a wave.
    c.HandContainerEnabled(false, tutorial && tutorial->ShouldAdvanceTutorialOnClick);
  });
  whileRunning(UpgradeButton::OnPressed(), [](TutorialCanvasManager& c) { c.HandCardContainerEnabled(false); });
  whileRunning(UpgradesOverlay::OnTutorialCardsDealt(), [](TutorialCanvasManager& c) { c.HandCardContainerEnabled(true); });
}

// The HUD holds its alerts while a step of ours is up.
void TutorialCanvasManager::Start() {
  GameUI* hud = GameUI::Instance();
  if (!hud) return;
  // The query holds a reference instead of a bare pointer and answers false when the reference
  // yields no canvas.
  hud->SetTutorialStepQuery([self = engine::Ref<TutorialCanvasManager>(this)] {
    const TutorialCanvasManager* canvas = self.Get();
    return canvas && (canvas->IsHoldingBattle() || canvas->IsSwerveTutorialShown());
  });
}

TutorialCanvasManager* TutorialCanvasManager::WhileRunning() {
  const GameUI* hud = GameUI::Instance();
  return hud && TutorialContainerManager::IsRunning() ? engine::Living<TutorialCanvasManager>().Get() : nullptr;
}

void TutorialCanvasManager::HandContainerEnabled(bool isEnabled, bool advanceTutorial) {
  if (isEnabled) ShowHint(DEPLOY_ABILITY);
  GameUI* hud = GameUI::Instance();
  if (hud) hud->ButtonsStratagemEnable(true);
  SetShown(_fadeBottomBar, isEnabled);
  SetShown(_handContainer, isEnabled);
  if (ButtonsStratagemContainer* bar = hud ? hud->ButtonsStratagemContainer() : nullptr) {
    // The first touch starts the deployment; the button comes back with the
    // hand's next showing, unless it is cooling down by then: it comes back
    // by itself when the cooldown ends.
    const std::vector<ButtonStratagem*> slots = Slots();
    const bool firstCoolingDown = !slots.empty() && slots.front()->IsCoolingDown();
    // _count is the number of earlier calls, shows and hides alike. The first call leaves the
    // button alone, the second turns it off, the third turns it on again unless it is cooling
    // down, and later calls change nothing here.
    if (_count == 2 && !firstCoolingDown) bar->SetIteractableButtonEnable(true);
    if (_count == 1) bar->SetIteractableButtonEnable(false);
  }
  ++_count;
  // Comes after the changes to the bar, because the hold is refused unless some button is
  // interactable at this moment.
  HoldBattle(isEnabled);
  // Releases one wave for each shown hand. After a show, the first hide with advanceTutorial
  // starts a wave and clears _lastPos, so a second hide in a row starts none. The battle has
  // already been resumed by then.
  if (advanceTutorial && !isEnabled && _lastPos) {
    if (TutorialContainerManager* tutorial = TutorialContainerManager::Current()) tutorial->StartNextWave();
  }
  _lastPos = isEnabled;
}

void TutorialCanvasManager::HoldBattle(bool hold) {
  GameManager* battle = GameManager::Instance();
  if (!battle) return;
  // A battle that is already paused is not claimed, so hiding the hand later does not end a pause
  // that something else began.
  if (hold && !_pausedBattle && battle->IsGameOnAndNotPaused() && CanTouchAStratagem()) {
    battle->PauseGame(true);
    _pausedBattle = true;
  } else if (!hold && _pausedBattle) {
    battle->PauseGame(false);
    _pausedBattle = false;
  }
}

std::vector<ButtonStratagem*> TutorialCanvasManager::Slots() {
  const GameUI* hud = GameUI::Instance();
  const ButtonsStratagemContainer* bar = hud ? hud->ButtonsStratagemContainer() : nullptr;
  // Without a HUD or a bar the list is empty, which is why callers test it before taking the first
  // slot.
  return bar ? bar->GetGameObject().GetComponentsInChildren<ButtonStratagem>(true) : std::vector<ButtonStratagem*>();
}

bool TutorialCanvasManager::CanTouchAStratagem() {
  for (const ButtonStratagem* slot : Slots()) {
    const engine::Button* button = slot->Button();
    // An empty slot does not count even if its button is interactable, since a battle paused for
    // it would have no stratagem to touch.
    if (!slot->IsEmpty() && button && button->IsInteractable()) return true;
  }
  return false;
}

void TutorialCanvasManager::HandCardContainerEnabled(bool isEnabled) {
  if (isEnabled) ShowHint(SELECT_ABILITY);
  SetShown(_handCardContainer, isEnabled);
}

void TutorialCanvasManager::SwerveTutorialEnabled(bool isEnabled) {
  SetShown(_fade, isEnabled);
  SetShown(_swerveTutorial, isEnabled);
}

bool TutorialCanvasManager::IsHandShown() const { return IsShown(_handContainer); }
bool TutorialCanvasManager::IsHandCardShown() const { return IsShown(_handCardContainer); }
bool TutorialCanvasManager::IsSwerveTutorialShown() const { return IsShown(_swerveTutorial); }

void TutorialCanvasManager::Reflect(engine::Reflector& r) {
  r.Field("_fade", _fade);
  r.Field("_fadeBottomBar", _fadeBottomBar);
  r.Field("_swerveTutorial", _swerveTutorial);
  r.Field("_handContainer", _handContainer);
  r.Field("_handCardContainer", _handCardContainer);
}

}  // namespace game
