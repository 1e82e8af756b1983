#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace game {

// A button that moves on to the scene `sceneName` when it is clicked: the
// consent notice's accept and the main menu's battle button.
class LoadSceneButton final : public engine::Component {
  ENGINE_COMPONENT(LoadSceneButton)

 public:
  std::string sceneName;

  void Awake() override;
  void Reflect(engine::Reflector& r) override { r.SceneName("sceneName", sceneName); }
};

}  // namespace game
