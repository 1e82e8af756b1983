#pragma once

namespace engine {
class GameObject;
}

namespace sim {

// What the autopilot's player does with the stratagem bar: which ready
// button to touch when the moment is right.
class StratagemPlay {
 public:
  // Seconds between two touches of the stratagem bar: a thumb, not a machine.
  static constexpr double kTouchInterval = 1.0;
  // Calls a stratagem in only with a creature this near, so that an orbital
  // strike finds its mark and a sentry has work.
  static constexpr float kWorthDistance = 12.0f;

  // True while a deployment runs: the soldier must stand for it.
  static bool IsDeploying();
  // The ready button to touch now, else nullptr. `nearestEnemy` is the
  // distance from the soldier to the nearest living creature.
  const engine::GameObject* ButtonToTouch(float nearestEnemy);
  // The first battle's hand over the stratagem bar holds the battle until
  // a stratagem is touched: the button it points at, else nullptr.
  static const engine::GameObject* ButtonTheHandPointsAt();

 private:
  static const engine::GameObject* FirstReadyButton();

  double lastTouch_ = -kTouchInterval;
};

}  // namespace sim
