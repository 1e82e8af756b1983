/*
 * Pairs a Return press with its release: the press is remembered only if the settings are closed,
 * and the release then loads the scene.
 */
#include "game/ui/LoadScene.h"

#include "engine/services/SceneManager.h"
#include "game/ui/SettingsScreen.h"

namespace game {

void LoadScene::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Return)) {
    const SettingsScreen* settings = SettingsScreen::Instance();
    _pressedHere = !(settings && settings->IsShown());
  }
  if (engine::Input::GetKeyUp(engine::Key::Return) && _pressedHere) {
    _pressedHere = false;
    engine::SceneManager::LoadScene(sceneName);
  }
}

}  // namespace game
