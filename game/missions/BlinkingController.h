#pragma once

#include "engine/core/Engine.h"

namespace game {

// A light that is off for `_blinkInterval` seconds, then on for
// `_blinkDuration`, over and over, through its object's renderer.
class BlinkingController final : public engine::Component {
  ENGINE_COMPONENT(BlinkingController)

 public:
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  float _blinkInterval = 2;
  float _blinkDuration = 0.1f;
  float _blinkTimer = 0;
};

}  // namespace game
