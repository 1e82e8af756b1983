#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace engine {
class Camera;
class Light;
}  // namespace engine

namespace game {

class Player;

// Moves the camera rig after the soldier: it leads toward the stick, rises
// (and pulls back) or sinks as he runs or stands, eases toward that place at
// every physics step and shakes the camera after a hit. It also carries a
// light along with him. The battle's rig registers itself when it wakes.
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

  float _joystickImpactMultiplier = 0;
  float _lerpSpeed = 0;
  float _zoomStanding = 0;
  float _zoomRunning = 0;
  float _cameraShakeMultiplier = 1;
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
};

}  // namespace game
