#include "game/player/CameraFollow.h"

#include <algorithm>
#include <stdexcept>

#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/PlayerSettings.h"
#include "game/player/BattleLink.h"
#include "game/player/Player.h"

namespace game {

void CameraFollow::Awake() { Register(*this); }

void CameraFollow::Start() {
  for (engine::Transform* child : GetTransform().Children()) {
    if (engine::Camera* camera = child->GetComponent<engine::Camera>()) {
      _camera.Reset(camera);
      break;
    }
  }
  Player* player = BattleLink::CurrentSoldier();
  // A rig without a camera, or a scene without a soldier, stays where it is.
  if (!_camera || !player) {
    _camera.Reset();
    return;
  }
  _player.Reset(player);
  _playerTransform.Reset(&player->GetTransform());
  _playerPosDefault = _playerTransform->Position();
  // The first battle's soldier starts off in the tutorial block: the camera
  // is carried there with him and the rig only follows his moves.
  const bool inTutorial = PlayerPrefsManager::IsTutorial() == 0;
  if (inTutorial) _mainCameraTransform->Translate(_playerPosDefault);
  _followLightPosDefault = _followLight->GetTransform().Position();
  _cameraDefaultOffset = _playerPosDefault - GetTransform().Position();
  _mainCameraObjectPosition = _mainCameraTransform->LocalPosition();
  if (inTutorial) {
    _followLightPosDefault += _playerPosDefault;
    _cameraDefaultOffset = glm::vec3(0);
  }
  _joystickDirection = glm::vec3(0);
  Player::OnJoystickMove().AddListener(*this, [this](glm::vec3 direction) { OnJoystickMoved(direction); });
}

void CameraFollow::OnJoystickMoved(const glm::vec3& direction) { _joystickDirection = direction; }

void CameraFollow::LateUpdate() {
  if (!_camera || !_player) return;
  const glm::vec3 p = _playerTransform->Position();
  const glm::vec3 lead = _joystickImpactMultiplier * _joystickDirection;
  _zoomCurrent = _player->currentSpeed > 0 ? _zoomRunning : _zoomStanding;
  _targetPosition = {lead.x + (p.x - _playerPosDefault.x) + _cameraDefaultOffset.x,
                     _zoomCurrent + _cameraDefaultOffset.y,
                     lead.z + (p.z - _playerPosDefault.z) - ZOOM_PULL_BACK * _zoomCurrent + _cameraDefaultOffset.z};
  _followLight->GetTransform().SetPosition({p.x - _playerPosDefault.x + _followLightPosDefault.x,
                                            _followLightPosDefault.y,
                                            p.z - _playerPosDefault.z + _followLightPosDefault.z});
}

void CameraFollow::FixedUpdate() {
  if (!_camera || !_player) return;
  engine::Transform& rig = GetTransform();
  const float t = std::clamp(_lerpSpeed * engine::Time::FixedDeltaTime(), 0.0f, 1.0f);
  rig.SetPosition(glm::mix(rig.Position(), _targetPosition, t));
  // The shake runs the same with the setting off (it draws random numbers),
  // so a battle plays alike either way; only the camera keeps still.
  const glm::vec3 shake = PlayerSettings::ScreenShake() ? _currCameraShake : glm::vec3(0);
  _mainCameraTransform->SetLocalPosition(_mainCameraObjectPosition + shake);
}

void CameraFollow::StartCameraShake() {
  if (!_camera) return;
  StopRoutine(_cameraShakeCoroutine);
  _cameraShakeCoroutine = StartRoutine(Shake());
}

// Fades out linearly over the shake's half second of game time.
engine::Routine CameraFollow::Shake() {
  const double start = engine::Time::GameTime();
  for (double elapsed = 0; elapsed < SHAKE_DURATION; elapsed = engine::Time::GameTime() - start) {
    // Still while paused: time standing still draws no random numbers.
    if (engine::Time::DeltaTime() > 0) {
      const float strength = _cameraShakeMultiplier * (1.0f - static_cast<float>(elapsed) / SHAKE_DURATION);
      _currCameraShake = engine::Random::InsideUnitSphere() * strength;
    }
    co_await engine::NextFrame();
  }
  _currCameraShake = glm::vec3(0);
}

void CameraFollow::OnLoaded() {
  if (!_followLight) throw std::invalid_argument("_followLight: expected the light that follows the soldier");
  if (!_mainCameraTransform) throw std::invalid_argument("_mainCameraTransform: expected the camera inside the rig");
}

void CameraFollow::Reflect(engine::Reflector& r) {
  r.Field("_joystickImpactMultiplier", _joystickImpactMultiplier);
  r.Field("_lerpSpeed", _lerpSpeed);
  r.Field("_zoomStanding", _zoomStanding);
  r.Field("_zoomRunning", _zoomRunning);
  r.Field("_cameraShakeMultiplier", _cameraShakeMultiplier);
  r.Field("_followLight", _followLight);
  r.Field("_mainCameraTransform", _mainCameraTransform);
}

}  // namespace game
