#pragma once

#include "engine/core/Engine.h"
#include "game/defence/ArrowDangerScale.h"

namespace engine {
class Image;
class Sprite;
}  // namespace engine

namespace game {

class ObjectiveController;

// One arrow at the edge of the navigation panel: it points toward its target
// while the target is off screen and fades out on it once it is in view. An
// enemy group's arrow carries an alert circle that pings by the group's
// danger, and goes for good once the group has been seen.
class NavigationArrowController final : public engine::Component {
  ENGINE_COMPONENT(NavigationArrowController)

 public:
  static constexpr float HIGH_ALERT_SCALE = 1.66f;
  static constexpr float MEDIUM_ALERT_SCALE = 1.3f;
  static constexpr float HIGH_ALERT_SECONDS = 0.9f;
  static constexpr float MEDIUM_ALERT_SECONDS = 0.6f;
  static constexpr float SMALL_ALERT_SECONDS = 0.4f;
  // The icon of a High group pulses between 0.88 and 1.32 of its size.
  static constexpr float PULSE_MEAN = 1.1f;
  static constexpr float PULSE_DEPTH = 0.22f;
  static constexpr float PULSE_RATE = 11.0f;  // radians per second

  // The objective shown; none on an enemy group's arrow.
  engine::Ref<ObjectiveController> Objective;
  // The target followed; the arrow goes once it is gone.
  engine::Ref<engine::Transform> ObjectiveTransform;

  // Takes the objective's icon; one without an icon keeps the arrow's own.
  void Setup();

  void SetIcon(const engine::Asset<engine::Sprite>& sprite);
  // The arrow shape's colour (an enemy group's is a warning's).
  void SetArrowColor(const glm::vec4& color);
  void SetDangerScale(ArrowDangerScale scale);
  void DestroyWhenClose(bool destroyWhenClose) { _destroyWhenClose = destroyWhenClose; }
  // Fades the arrow out by one frame's worth (scaled time): its target is in view.
  void DecreaseArrowVisibility();
  // Fades it in: its target is off screen.
  void IncreaseArrowVisibility();
  float Alpha() const { return alpha; }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine BlinkingIconCoroutine();
  // Adds `change` to the arrow's and the icon's alpha; the icon's, after.
  float ChangeAlpha(float change);

  engine::Ref<engine::Image> _iconImage;
  float _fadeSpeed = 1;  // alpha per second
  bool _showAlertCircle = true;
  engine::Ref<engine::GameObject> _alertCircle;
  bool _destroyWhenClose = false;
  float alpha = 1;  // the icon's, after the last fade-out step
};

}  // namespace game
