/*
 * Reads the shared offer once, in Awake, to show or hide its object; a click only marks the offer
 * taken and hides the button.
 */
#include "game/ui/ResumeBattleButton.h"

#include "engine/ui/Button.h"
#include "game/ui/ResumeOffer.h"

namespace game {

void ResumeBattleButton::Awake() {
  ResumeOffer& offer = ResumeOffer::Current();
  GetGameObject().SetActive(offer.offered && !offer.taken);
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener(*this, [this] {
    ResumeOffer::Current().taken = true;
    GetGameObject().SetActive(false);
  });
}

}  // namespace game
