#pragma once

#include "engine/core/Engine.h"

namespace game {

// Keeps a bar over a character or a building turned to the main camera, so
// it reads level whichever way its owner faces.
class FaceCamera final : public engine::Component {
  ENGINE_COMPONENT(FaceCamera)

 public:
  void LateUpdate() override;
};

}  // namespace game
