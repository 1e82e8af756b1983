#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/camera/CameraFraming.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace game {

class Player;

// Moves the camera rig after the soldier: it leads toward the stick, rises
// (and pulls back) or sinks as he runs or stands, eases toward that place at
// every physics step and shakes the camera after a hit. While he guards the
// base it also keeps the base and every creature near it on screen, moving
// sideways or back as little as that needs. It also carries a light along
// with him. The battle's rig registers itself when it wakes.
class CameraFollow final : public engine::Component, public engine::LivingSlot<CameraFollow> {
  ENGINE_COMPONENT(CameraFollow)

 public:
  static constexpr float SHAKE_DURATION = 0.5f;
  // How far a higher view is pulled back, per metre of height.
  static constexpr float ZOOM_PULL_BACK = 0.66f;

  // Starts a shake at full strength, replacing a running one.
  void StartCameraShake();
  void OnJoystickMoved(const glm::vec3& direction);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnLoaded() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine Shake();
  // The rig's move from where it follows the soldier to where the base and
  // the creatures near it are on screen as well.
  glm::vec3 FramingMove();

  float _joystickImpactMultiplier = 0;
  float _lerpSpeed = 0;
  float _zoomStanding = 0;
  float _zoomRunning = 0;
  float _cameraShakeMultiplier = 1;
  // Creatures this near the base are kept on screen while the soldier is
  // within `_guardRadius` of it (metres; 0 frames nothing).
  float _threatRadius = 0;
  float _guardRadius = 0;
  // How far back along its view the camera may go for them (metres), and
  // how long they must ask for less before it comes back in (seconds).
  float _framingMaxPullBack = 0;
  float _framingHoldSeconds = 1;
  // The part of the screen they are kept in, in fractions of its width and
  // height: clear of the sides, above the stratagem bar, below the top band.
  float _framingSide = 0;
  float _framingBottom = 0;
  float _framingTop = 1;
  engine::Ref<engine::Light> _followLight;
  engine::Ref<engine::Transform> _mainCameraTransform;
  engine::Ref<engine::Camera> _camera;
  engine::Ref<engine::Transform> _playerTransform;
  engine::Ref<Player> _player;
  glm::vec3 _playerPosDefault{0};
  glm::vec3 _followLightPosDefault{0};
  glm::vec3 _cameraDefaultOffset{0};
  glm::vec3 _joystickDirection{0};
  float _zoomCurrent = 0;
  glm::vec3 _currCameraShake{0};
  glm::vec3 _mainCameraObjectPosition{0};
  engine::RoutineHandle _cameraShakeCoroutine;
  glm::vec3 _targetPosition{0};
  CameraFraming _framing;
  std::vector<glm::vec3> _framedPoints;  // kept between frames, so a frame allocates nothing
};

}  // namespace game
