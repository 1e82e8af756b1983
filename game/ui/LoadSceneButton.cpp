/*
 * Loads a scene when the button on its own object is clicked; sceneName is read at the click.
 */
#include "game/ui/LoadSceneButton.h"

#include "engine/services/SceneManager.h"
#include "engine/ui/Button.h"

namespace game {

void LoadSceneButton::Awake() {
  engine::Button* button = GetComponent<engine::Button>();
  if (!button) return;
  button->onClick.AddListener(*this, [this] { engine::SceneManager::LoadScene(sceneName); });
}

}  // namespace game
