#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace game {

// Moves on to the scene `sceneName` when the Return key is released: the
// keyboard way through the consent notice and the menus. Only a press that
// began on this screen, with the settings closed, counts: the one that left
// the last screen (a battle's "back to the main menu?") or answered the
// settings moves nothing on.
class LoadScene final : public engine::Component {
  ENGINE_COMPONENT(LoadScene)

 public:
  std::string sceneName;

  void Update() override;
  void Reflect(engine::Reflector& r) override { r.SceneName("sceneName", sceneName); }

 private:
  bool _pressedHere = false;
};

}  // namespace game
