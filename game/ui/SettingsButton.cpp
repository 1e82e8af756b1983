/*
 * Makes the button on its own object open the settings screen, which is looked up at each press,
 * not at Awake.
 */
#include "game/ui/SettingsButton.h"

#include "engine/ui/Button.h"
#include "game/ui/SettingsScreen.h"

namespace game {

void SettingsButton::Awake() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener(*this, [] {
    if (SettingsScreen* settings = SettingsScreen::Instance()) settings->Show();
  });
}

}  // namespace game
