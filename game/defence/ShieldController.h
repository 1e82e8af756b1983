#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "engine/media/AnimationCurve.h"
#include "game/defence/ShieldHitTarget.h"

namespace engine {
class Material;
class Renderer;
struct Collision;
}  // namespace engine

namespace game {

// The base's energy dome, drawn by one material. It fades in when it loads,
// ripples where it is hit (ten ripples at once), glows brighter as its hit
// points run down, breaks and dissolves when they are gone, and recharges
// after a quiet spell.
class ShieldController final : public engine::Component, public ShieldHitTarget {
  ENGINE_COMPONENT(ShieldController)

 public:
  static constexpr int32_t HIT_SLOTS = 10;
  static constexpr float IMPACT_SECONDS = 0.6f;
  static constexpr float SMALLEST_IMPACT_SPEED = 0.05f;

  engine::Ref<engine::GameObject> shieldObject;  // the dome; this object when unset
  engine::AnimationCurve hitCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);  // ripple radius over its life
  float hitDuration = 0.6f;
  std::string impactPrefabName = "VFX_ShieldImpact";
  bool rigidBodyImpacts = false;
  float maxHP = 10;
  float minDissolve = -1;  // gone
  float maxDissolve = 1;   // whole
  float minGlow = 1;
  float maxGlow = 100;
  float loadDuration = 1.5f;
  float breakDuration = 0.1f;
  float rechargeDuration = 2;
  float timeBeforeRecharge = 3;
  // A broken dome loads anew when a running wait for a quiet spell ends;
  // off for a dome that stays down once broken, as over a fallen base.
  bool reloadAfterBreak = true;

  // A ripple at `hitPosition` of radius `hitSize` that wears the dome by
  // `damage`; ignored while the dome is breaking or down.
  void GetHit(const glm::vec3& hitPosition, const glm::vec3& hitDirection, float hitSize, float damage) override;
  bool RecentlyHit() const;

  float CurrentHP() const { return _currentHP; }
  bool ShieldEnabled() const { return _shieldEnabled; }
  // The wait for a quiet spell is running.
  bool RechargeRunning() const { return _rechargeRunning; }
  bool IsRecharging() const { return IsRoutineRunning(_rechargeCoroutine); }
  int32_t CurrentHitIndex() const { return _currentHitIndex; }
  // The dome's own material instance, or nullptr when it has no renderer.
  engine::Material* ShieldMaterial() const;

  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void Reflect(engine::Reflector& r) override;
  void OnLoaded() override;

 private:
  engine::Routine LoadShield();
  engine::Routine BreakShield();
  engine::Routine WaitForShieldRecharge();
  engine::Routine RechargeShield();
  engine::Routine HitAnimation(glm::vec3 position, float hitSize, int32_t index);

  // Loading and breaking take the dome over from each other.
  void PlayDome(engine::Routine routine);
  // A hit or a break cuts a recharge short where it had got to.
  void StopRecharge();
  void StartRipple(const glm::vec3& position, float hitSize);
  void SpawnImpact(const glm::vec3& position, const glm::vec3& direction, float hitSize) const;
  float WearGlow() const;
  void SetFloat(const char* name, float value) const;
  void SetVector(const std::string& name, const glm::vec4& value) const;

  engine::Ref<engine::Renderer> _shieldRenderer;
  float _currentHP = 0;
  bool _shieldEnabled = false;
  double _lastHitTime = 0;
  bool _rechargeRunning = false;
  int32_t _currentHitIndex = 0;
  engine::RoutineHandle _domeCoroutine;
  engine::RoutineHandle _rechargeCoroutine;
  std::array<engine::RoutineHandle, HIT_SLOTS> _hitCoroutines;
};

}  // namespace game
