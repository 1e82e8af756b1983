#pragma once

#include <string_view>

#include "engine/core/Engine.h"
#include "game/missions/SceneEventTarget.h"

namespace engine {
class Animator;
}

namespace game {

class ObjectiveController;

// The exit: once the main objective has opened it, the spaceship lands when
// the soldier reaches the landing volume and takes him away from the
// boarding volume; 2.5 s later the level moves on.
class ExitController final : public engine::Component, public SceneEventTarget {
  ENGINE_COMPONENT(ExitController)

 public:
  static constexpr const char* ANIM_LIFT_OFF = "LiftOff";
  static constexpr float EXIT_DELAY = 2.5f;

  // Only while the exit is open: shows the spaceship, whose animator lands it.
  void TriggerSpaceshipLanding();
  // Only while the exit is open, and so only once: the soldier boards.
  void TriggerPlayerBoarding();
  // The spaceship stands on its pad, waiting for the soldier.
  bool HasLanded() const;
  bool HasBoarded() const { return _boarded; }

  bool HasCall(std::string_view call) const override;
  void Call(std::string_view call) override;

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine ExitLevel();
  bool IsOpen() const;

  engine::Ref<engine::Animator> _spaceshipAnimator;
  engine::Ref<engine::Transform> _playerSpaceshipTransform;
  engine::Ref<ObjectiveController> _objectiveController;
  bool _boarded = false;
};

}  // namespace game
