#pragma once

#include <limits>
#include <optional>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/player/CharacterBase.h"
#include "game/player/PlayerState.h"

namespace engine {
class FloatingJoystick;
class Image;
class ParticleSystem;
class Rigidbody;
class Slider;
class Sprite;
class Text;
}  // namespace engine

namespace game {

class CollectablesCollider;
class Granade;
class GrenadeTarget;
class MetaUpgradeEffects;

// The soldier. Every frame he aims at and shoots the nearest creature within
// his shooting range, runs with the joystick (slower while shooting) and
// widens his range while he stands. Standing still also charges a grenade in
// a nest's throw area and keeps a stratagem deployment running.
class Player final : public CharacterBase {
  ENGINE_COMPONENT(Player)

 public:
  static constexpr const char* ANIM_RUN = "run";
  static constexpr const char* ANIM_SHOOT = "shoot";
  static constexpr const char* ANIM_DEPLOY = "deployingStratagem";
  static constexpr const char* ANIM_GRENADE = "throwGrenade";

  // Raised at the end of every update that runs, with the way the soldier
  // moves (zero while he stands).
  static engine::Event<glm::vec3>& OnJoystickMove();

  engine::Ref<engine::FloatingJoystick> floatingJoystick;
  engine::Ref<engine::Rigidbody> rb;
  float currentSpeed = 0;  // applied this frame; 0 while standing

  // The nearest living creature, by squared distance in plan; also sets
  // NearestEnemyDistance (+infinity with none).
  CharacterBase* GetNearestEnemy();
  void StartDeployingStratagem();
  void StopDeployingStratagem();
  void OnStratagemDeployed();
  void ThrowGranade();
  void MovePlayerToTheSpaceship(engine::Transform& seat);
  void PickUpGem(engine::GameObject& gem);
  void MoveObjectInArc(const glm::vec3& startPos, const glm::vec3& endPos, float height, float time,
                       engine::GameObject& object);
  void UpdateHealthBar();
  void ShowStratagemBar(bool show);
  // Sets the damage factor of the bullets his gun fires and its fire rate.
  void ApplyMetaUpgrades(const MetaUpgradeEffects& effects);

  bool TakeDamage(int32_t amount, CharacterType from, std::optional<glm::vec3> direction,
                  bool isFireDamage) override;

  glm::vec3 LookDirection() const { return _lookDirection; }
  float NearestEnemyDistance() const { return _nearestEnemyDistance; }
  float CurrShootingRange() const { return _currShootingRange; }
  float ShootingRangeRunning() const { return _shootingRangeRunning; }
  float ShootingRangeStanding() const { return _shootingRangeStanding; }
  bool HasMoved() const { return _hasMoved; }
  bool IsInsideMissionArea() const { return _isInsideAreaMission || _isInsideAreaGranade; }
  float GranadeReady() const { return _granadeReady; }

  PlayerState CurrPlayerState() const { return _currPlayerState; }
  bool IsIdle() const { return _currPlayerState == PlayerState::IsIdle; }
  bool IsShooting() const { return _currPlayerState == PlayerState::IsShooting; }
  bool IsDeployingStratagem() const { return _currPlayerState == PlayerState::IsDeployingStratagem; }
  bool IsInRagdollMode() const { return _currPlayerState == PlayerState::IsRagdolling; }
  bool IsRunning() const { return currentSpeed > 0; }
  bool IsAbleToMove() const { return _currPlayerState != PlayerState::IsRagdolling; }
  float GetMovingSpeed() const;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
  void Reflect(engine::Reflector& r) override;

 protected:
  void Die(int32_t lastDamageTaken, std::optional<glm::vec3> direction, bool isFireDamage) override;

 private:
  void AimAndShoot();
  void Stand();
  void Run(const glm::vec3& dir);
  void Face(const glm::vec3& direction);
  void StopGun();
  void SetAnimBool(const char* name, bool value);
  void ShowGranadeBar(bool show);
  void SetGranadeSlider(float value);
  void ApplySavedMetaUpgrades();

  float _movingSpeedMax = 5.0f;
  float _movingSpeedShooting = 3.2f;
  float _shootingRangeRunning = 35;  // ranges are squared metres
  float _shootingRangeStanding = 60;
  float _shootingRangeAdjustmentSpeed = 1.5f;
  float _currShootingRange = 0;
  engine::Ref<engine::GameObject> _barGranade;
  engine::Ref<engine::Slider> _barGranadeSlider;
  engine::Template<Granade> _granadePrefab;
  engine::Ref<engine::Slider> _barHealthSlider;
  engine::Ref<engine::Text> _barHealthText;
  engine::Ref<CollectablesCollider> _collectablesCollider;
  engine::Ref<engine::GameObject> _barStratagem;
  engine::Ref<engine::Image> _barSkillColorImage;
  engine::Ref<engine::Image> _barSkillIconImage;
  engine::Asset<engine::Sprite> _barSpriteGreen;
  engine::Asset<engine::Sprite> _barSpriteRed;
  glm::vec3 _defaultStratagemBarScale{1};
  PlayerState _currPlayerState = PlayerState::IsIdle;
  float _nearestEnemyDistance = std::numeric_limits<float>::infinity();
  glm::vec3 _lookDirection{0, 0, 1};
  bool _isInsideAreaGranade = false;
  bool _isInsideAreaMission = false;
  engine::Ref<GrenadeTarget> _currCave;
  float _granadeReady = 0;  // 0 to 100
  float _granadeIncrement = 50;
  engine::Ref<engine::ParticleSystem> _parHit;
  bool _hasMoved = false;
};

}  // namespace game
