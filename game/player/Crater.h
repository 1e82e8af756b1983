#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {
class Renderer;
}

namespace game {

// The scorched ground a blast leaves: shown at full strength for a while,
// then faded out in quarter-second steps and removed. Its renderer needs a
// transparent material for the fade to show.
class Crater final : public engine::Component {
  ENGINE_COMPONENT(Crater)

 public:
  static constexpr float FADE_STEP = 0.25f;
  static constexpr float REMOVE_DELAY = 0.1f;

  void Start() override;
  void MakeRoom() override;
  void OnLoaded() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine Fade();
  void SetAlpha(float alpha);

  float _unfadedDuration = 6;
  float _fadeDuration = 9;

  engine::Ref<engine::Renderer> _renderer;  // its own material is faded
  glm::vec4 _defaultColor{1};
};

}  // namespace game
