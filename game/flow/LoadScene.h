#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace game {

// Moves on to the scene `sceneName` when the Return key is released: the
// keyboard way through the consent notice and the menus.
class LoadScene final : public engine::Component {
  ENGINE_COMPONENT(LoadScene)

 public:
  std::string sceneName;

  void Update() override;
  void Reflect(engine::Reflector& r) override { r.SceneName("sceneName", sceneName); }
};

}  // namespace game
