#pragma once

#include "engine/core/Engine.h"

namespace engine {
class CanvasGroup;
}

namespace game {

// Brings a screen in with a short fade and grow in real time (the cards come
// while the battle is paused) instead of cutting to it.
class AppearTween final : public engine::Component {
  ENGINE_COMPONENT(AppearTween)

 public:
  void OnEnable() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::CanvasGroup> _group;
  engine::Ref<engine::Transform> _grows;
  float _seconds = 0.2f;
  float _startScale = 0.9f;
};

}  // namespace game
