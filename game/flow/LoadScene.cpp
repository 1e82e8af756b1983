/*
 * Polls Return each frame; its release, not its press, loads the scene.
 */
#include "game/flow/LoadScene.h"

#include "engine/services/SceneManager.h"

namespace game {

void LoadScene::Update() {
  if (engine::Input::GetKeyUp(engine::Key::Return)) engine::SceneManager::LoadScene(sceneName);
}

}  // namespace game
