#include "game/camera/CameraFollow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <stdexcept>

#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/media/Screen.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/PlayerSettings.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/enemies/Enemy.h"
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
  _framing = CameraFraming({.left = 2 * _framingSide - 1,
                            .right = 1 - 2 * _framingSide,
                            .bottom = 2 * _framingBottom - 1,
                            .top = 2 * _framingTop - 1},
                           _framingMaxPullBack, _framingHoldSeconds);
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
  _targetPosition += FramingMove();
  _followLight->GetTransform().SetPosition({p.x - _playerPosDefault.x + _followLightPosDefault.x,
                                            _followLightPosDefault.y,
                                            p.z - _playerPosDefault.z + _followLightPosDefault.z});
}

namespace {

constexpr float kSoldierTop = 2.5f;   // his health bar over his head
constexpr float kCreatureTop = 1.0f;  // the tallest creature's back

}  // namespace

// Reads where things are and nothing else: the camera has no say in play.
glm::vec3 CameraFollow::FramingMove() {
  const glm::vec3 soldier = _playerTransform->Position();
  const std::array<glm::vec3, 2> keep{soldier, soldier + glm::vec3(0, kSoldierTop, 0)};
  _framedPoints.clear();
  const TowerDefenseManager* director = TowerDefenseManager::Instance();
  const Tower* tower = director ? director->Tower() : nullptr;
  const auto flat = [](const glm::vec3& v) { return glm::length(glm::vec2(v.x, v.z)); };
  if (tower && _threatRadius > 0 && flat(soldier - tower->GetTransform().Position()) <= _guardRadius) {
    const glm::vec3 base = tower->GetTransform().Position();
    // Where each stands first, from the compact list: most of a crowd is
    // beyond the threat, and is passed over without reading its object.
    const Roster<Enemy>& creatures = Enemy::Entities();
    const std::span<engine::Transform* const> places = creatures.Transforms();
    for (size_t i = 0; i < places.size(); ++i) {
      const glm::vec3 at = places[i]->Position();
      if (flat(at - base) > _threatRadius || !creatures[i]->GetGameObject().ActiveInHierarchy()) continue;
      _framedPoints.push_back(at);
      _framedPoints.push_back(at + glm::vec3(0, kCreatureTop, 0));
    }
    // The base too, once something threatens it.
    if (!_framedPoints.empty()) _framedPoints.push_back(base);
  }
  const glm::vec3 eye = _targetPosition + GetTransform().Rotation() * _mainCameraObjectPosition;
  const CameraFraming::Lens lens{.rotation = _mainCameraTransform->Rotation(),
                                 .tanHalfHeight = std::tan(glm::radians(_camera->fieldOfView) / 2),
                                 .aspect = engine::Screen::Aspect()};
  return _framing.Update(lens, eye, _framedPoints, keep, engine::Time::DeltaTime());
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
  if (_threatRadius < 0 || _guardRadius < 0 || _framingMaxPullBack < 0 || _framingHoldSeconds < 0) {
    throw std::invalid_argument(
        "_threatRadius, _guardRadius, _framingMaxPullBack, _framingHoldSeconds: expected 0 or more");
  }
  if (_framingSide < 0 || _framingSide >= 0.5f) throw std::invalid_argument("_framingSide: expected 0 to under 0.5");
  if (_framingBottom < 0 || _framingTop > 1 || _framingBottom >= _framingTop) {
    throw std::invalid_argument("_framingBottom, _framingTop: expected 0 <= _framingBottom < _framingTop <= 1");
  }
}

void CameraFollow::Reflect(engine::Reflector& r) {
  r.Field("_joystickImpactMultiplier", _joystickImpactMultiplier);
  r.Field("_lerpSpeed", _lerpSpeed);
  r.Field("_zoomStanding", _zoomStanding);
  r.Field("_zoomRunning", _zoomRunning);
  r.Field("_cameraShakeMultiplier", _cameraShakeMultiplier);
  r.Field("_threatRadius", _threatRadius);
  r.Field("_guardRadius", _guardRadius);
  r.Field("_framingMaxPullBack", _framingMaxPullBack);
  r.Field("_framingHoldSeconds", _framingHoldSeconds);
  r.Field("_framingSide", _framingSide);
  r.Field("_framingBottom", _framingBottom);
  r.Field("_framingTop", _framingTop);
  r.Field("_followLight", _followLight);
  r.Field("_mainCameraTransform", _mainCameraTransform);
}

}  // namespace game
