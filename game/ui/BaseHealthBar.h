#pragma once

#include "engine/core/Engine.h"

namespace engine {
class Image;
}

namespace game {

// The base's health on the HUD, in view all battle long: it follows the main
// tower and passes its health to the HUD's tower bar, flashes the bar's fill
// at each hit, and blinks a warning once the base runs low.
class BaseHealthBar final : public engine::Component {
  ENGINE_COMPONENT(BaseHealthBar)

 public:
  static constexpr float LOW_HEALTH_RATIO = 0.3f;
  static constexpr float WARNING_BLINK_SECONDS = 0.3f;  // shown, then hidden, as long again
  static constexpr float HIT_FLASH_SECONDS = 0.12f;

  // The base is low: the warning blinks.
  bool IsWarning() const { return _low; }

  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void ShowHealth(float health, float maxHealth);
  void ShowWarning(bool low);

  engine::Ref<engine::Image> _fill;
  engine::Ref<engine::GameObject> _warning;
  glm::vec4 _hitColor{1, 1, 1, 1};
  float _shownHealth = -1;
  bool _low = false;
  float _flashUntil = 0;
  glm::vec4 _fillColor{0};
};

}  // namespace game
