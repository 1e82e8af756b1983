/*
 * Copies the main camera's rotation each late update; without a camera, nothing turns.
 */
#include "game/ui/FaceCamera.h"

#include "engine/media/Camera.h"

namespace game {

void FaceCamera::LateUpdate() {
  if (const engine::Camera* camera = engine::Camera::Main()) {
    GetTransform().SetRotation(camera->GetTransform().Rotation());
  }
}

}  // namespace game
