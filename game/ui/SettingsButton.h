#pragma once

#include "engine/core/Engine.h"

namespace game {

// Opens the scene's settings screen when the button on its object is pressed.
class SettingsButton final : public engine::Component {
  ENGINE_COMPONENT(SettingsButton)

 public:
  void Awake() override;
};

}  // namespace game
