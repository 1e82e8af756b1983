/*
 * Runs an energy dome as a set of routines that write to one material. A hit takes hit points,
 * starts a ripple in the next slot, cuts off a running recharge and either breaks the dome or
 * makes sure a wait for quiet is running. When that wait ends, an intact dome recharges and a
 * broken one may load again. Loading and breaking share one routine handle, so one replaces the
 * other, and _shieldEnabled decides whether hits count.
 */
#include "game/defence/ShieldController.h"

#include <algorithm>
#include <string>
#include <stdexcept>
#include <utility>

#include "engine/audio/CueBus.h"
#include "engine/data/ResourceStore.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {

// Mass times speed of a striking body, over this, is the wear it deals.
constexpr float kImpactWearDivisor = 10;
// The ripple of a striking body, over this, is its wear.
constexpr float kImpactSizeDivisor = 5;
// Wear glows at most this far below the breaking glow.
constexpr float kWearGlowDivisor = 1.5f;

float Lerp(float from, float to, float t) { return from + (to - from) * std::clamp(t, 0.0f, 1.0f); }

// One step of a phase: t moves from 0 to 1 over `duration` seconds of game
// time, a step a frame; the step that finds it at 1 ends the phase.
bool AdvancePhase(float& t, float duration) {
  if (t >= 1) return false;
  // The caller's loop body runs once more with t at exactly 1, so each phase lands on its end
  // value. With a duration of 0.6 and frames of 0.25 s, t goes 0.42, 0.83, 1 and then the phase
  // ends. A duration of 0 jumps straight to 1 and avoids the division.
  t = duration > 0 ? std::min(1.0f, t + engine::Time::DeltaTime() / duration) : 1.0f;
  return true;
}

}  // namespace

void ShieldController::Start() {
  KeepRoomForRoutines(HIT_SLOTS + 2);  // the ripples, the recharge and the dome's
  engine::GameObject& dome = shieldObject ? *shieldObject : GetGameObject();
  _shieldRenderer.Reset(dome.GetComponent<engine::Renderer>());
  SetFloat("_Recharge", minDissolve);
  SetFloat("_Dissolve", minDissolve);
  SetFloat("_Glow", minGlow);
  PlayDome(LoadShield());
}

engine::Material* ShieldController::ShieldMaterial() const {
  return _shieldRenderer ? &_shieldRenderer->GetMaterial() : nullptr;
}

void ShieldController::SetFloat(const char* name, float value) const {
  // With no renderer the write is skipped, so hit points and timers run on while nothing is drawn.
  if (engine::Material* material = ShieldMaterial()) material->SetFloat(name, value);
}

void ShieldController::SetVector(const std::string& name, const glm::vec4& value) const {
  if (engine::Material* material = ShieldMaterial()) material->SetVector(name, value);
}

bool ShieldController::RecentlyHit() const { return engine::Time::GameTime() - _lastHitTime < timeBeforeRecharge; }

void ShieldController::GetHit(const glm::vec3& hitPosition, const glm::vec3& hitDirection, float hitSize,
                              float damage) {
  if (!_shieldEnabled) return;
  // A wait already running compares against this time on each frame, so a new hit makes it last a
  // full timeBeforeRecharge from now.
  _lastHitTime = engine::Time::GameTime();
  _currentHP -= damage;
  SpawnImpact(hitPosition, hitDirection, hitSize);
  StartRipple(hitPosition, hitSize);
  StopRecharge();
  if (_currentHP <= 0) {
    engine::RaiseCue(GetGameObject(), "Break");
    PlayDome(BreakShield());
    return;
  }
  // One wait serves a whole burst of hits; the flag keeps a second from starting beside it.
  if (!_rechargeRunning) StartRoutine(WaitForShieldRecharge());
  SetFloat("_Glow", WearGlow());
}

void ShieldController::SpawnImpact(const glm::vec3& position, const glm::vec3& direction, float hitSize) const {
  const engine::GameObject* impact = engine::ResourceStore::Current().Template(impactPrefabName);
  if (!impact) return;
  // A zero vector gives no direction to look along, so the effect then keeps the identity
  // rotation.
  const glm::quat facing =
      direction != glm::vec3(0) ? engine::Transform::LookRotation(direction) : glm::quat(1, 0, 0, 0);
  engine::GameObject& effect = engine::Instantiate(*impact, position, facing);
  effect.GetTransform().SetLocalScale(glm::vec3(hitSize));
  engine::Destroy(effect, IMPACT_SECONDS);
}

void ShieldController::StartRipple(const glm::vec3& position, float hitSize) {
  // The eleventh ripple takes over the oldest one's slot.
  engine::RaiseCue(GetGameObject(), "Ripple");
  engine::RoutineHandle& slot = _hitCoroutines[static_cast<size_t>(_currentHitIndex)];
  // The old ripple must stop first, or two routines would write the same slot's property in turn.
  StopRoutine(slot);
  slot = StartRoutine(HitAnimation(position, hitSize, _currentHitIndex));
  _currentHitIndex = (_currentHitIndex + 1) % HIT_SLOTS;
}

float ShieldController::WearGlow() const {
  const float worn = 1 - _currentHP / maxHP;
  // Cubing keeps the glow low under light wear and lets it climb steeply near the end. With the
  // defaults, 5 of 10 hit points gives a wear of 0.5, cubed 0.125, and a glow of about 9.2 on a
  // scale from 1 to 66.7.
  return Lerp(minGlow, maxGlow / kWearGlowDivisor, worn * worn * worn);
}

void ShieldController::PlayDome(engine::Routine routine) {
  // Both dome routines write _Dissolve and _Glow, so the earlier one has to end before the next
  // takes over.
  StopRoutine(_domeCoroutine);
  _domeCoroutine = StartRoutine(std::move(routine));
}

void ShieldController::StopRecharge() {
  if (!IsRoutineRunning(_rechargeCoroutine)) return;
  StopRoutine(_rechargeCoroutine);
  // Hit points regained so far stay; only the recharge effect is put back to its start.
  SetFloat("_Recharge", minDissolve);
}

// The position is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the first co_await.
engine::Routine ShieldController::HitAnimation(glm::vec3 position, float hitSize, int32_t index) {
  const std::string property = "_Hit" + std::to_string(index);
  for (float t = 0; AdvancePhase(t, hitDuration); co_await engine::NextFrame()) {
    SetVector(property, glm::vec4(position, hitSize * hitCurve.Evaluate(t)));
  }
  // Clears the slot, since the curve may end above 0; the default one ends at full radius.
  SetVector(property, glm::vec4(0));
}

engine::Routine ShieldController::LoadShield() {
  // Set before the fade-in, so a hit on a dome still loading already counts, against full hit
  // points.
  _shieldEnabled = true;
  _currentHP = maxHP;
  SetFloat("_Glow", minGlow);
  for (float t = 0; AdvancePhase(t, loadDuration); co_await engine::NextFrame()) {
    SetFloat("_Dissolve", Lerp(minDissolve, maxDissolve, t));
  }
  // A flash that rises and falls back to the calm glow.
  for (float t = 0; AdvancePhase(t, loadDuration); co_await engine::NextFrame()) {
    // The factor is 0 at both ends and 1 at t = 0.5, so with the defaults the glow peaks at 100
    // halfway and returns to 1.
    SetFloat("_Glow", Lerp(minGlow, maxGlow, 4 * t * (1 - t)));
  }
}

engine::Routine ShieldController::BreakShield() {
  _shieldEnabled = false;
  co_await engine::Wait(hitDuration / 3);
  for (float t = 0; AdvancePhase(t, 2 * breakDuration); co_await engine::NextFrame()) {
    // Starts where the wear glow tops out, about 66.7 with the defaults, and rises to maxGlow.
    SetFloat("_Glow", Lerp(maxGlow / kWearGlowDivisor, maxGlow, t));
  }
  for (float t = 0; AdvancePhase(t, breakDuration); co_await engine::NextFrame()) {
    SetFloat("_Dissolve", Lerp(maxDissolve, minDissolve, t));
  }
}

engine::Routine ShieldController::WaitForShieldRecharge() {
  _rechargeRunning = true;
  while (RecentlyHit()) co_await engine::NextFrame();
  _rechargeRunning = false;
  if (_shieldEnabled) {
    _rechargeCoroutine = StartRoutine(RechargeShield());
  } else if (reloadAfterBreak) {
    PlayDome(LoadShield());
  }
}

engine::Routine ShieldController::RechargeShield() {
  const float startHP = _currentHP;
  for (float t = 0; AdvancePhase(t, rechargeDuration); co_await engine::NextFrame()) {
    SetFloat("_Recharge", Lerp(minDissolve, maxDissolve, t));
    // Measured from the hit points at the start, which keeps the climb even: from 4 of 10, halfway
    // gives 7. Starting from the changing value would compound the steps.
    _currentHP = Lerp(startHP, maxHP, t);
    SetFloat("_Glow", WearGlow());
  }
}

void ShieldController::OnCollisionEnter(const engine::Collision& collision) {
  if (!rigidBodyImpacts || !collision.rigidbody || collision.relativeSpeed <= SMALLEST_IMPACT_SPEED) return;
  // A body of mass 2 at speed 10 deals a wear of 2 and a ripple of size 0.4.
  const float wear = collision.relativeSpeed * collision.rigidbody->Mass() / kImpactWearDivisor;
  GetHit(collision.point, collision.normal, wear / kImpactSizeDivisor, wear);
}

void ShieldController::OnLoaded() {
  // Written as a negation so that NaN is refused too. WearGlow divides by maxHP, so 0 cannot be
  // allowed.
  if (!(maxHP > 0)) throw std::invalid_argument("maxHP: expected hit points above 0");
  if (hitCurve.Keys().empty()) throw std::invalid_argument("hitCurve: expected at least one key");
  const std::pair<const char*, float> durations[] = {{"hitDuration", hitDuration},
                                                     {"loadDuration", loadDuration},
                                                     {"breakDuration", breakDuration},
                                                     {"rechargeDuration", rechargeDuration},
                                                     {"timeBeforeRecharge", timeBeforeRecharge}};
  for (const auto& [name, seconds] : durations) {
    if (!(seconds >= 0)) throw std::invalid_argument(std::string(name) + ": expected seconds, 0 or more");
  }
}

void ShieldController::Reflect(engine::Reflector& r) {
  r.Field("shieldObject", shieldObject);
  r.Field("hitCurve", hitCurve);
  r.Field("hitDuration", hitDuration);
  r.TemplateName("impactPrefabName", impactPrefabName);
  r.Field("rigidBodyImpacts", rigidBodyImpacts);
  r.Field("maxHP", maxHP);
  r.Field("minDissolve", minDissolve);
  r.Field("maxDissolve", maxDissolve);
  r.Field("minGlow", minGlow);
  r.Field("maxGlow", maxGlow);
  r.Field("loadDuration", loadDuration);
  r.Field("breakDuration", breakDuration);
  r.Field("rechargeDuration", rechargeDuration);
  r.Field("timeBeforeRecharge", timeBeforeRecharge);
  r.Field("reloadAfterBreak", reloadAfterBreak);
}

}  // namespace game
