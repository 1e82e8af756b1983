/*
 * Keeps a building's health and plays out each hit. TakeDamage lowers the health, handles the fall
 * if it reaches 0, then restarts the flash and the shake and redraws the bar. Flash and shake are
 * routines with a handle each, so a new hit replaces the one in progress. ApplyMetaUpgrades raises
 * the full health from saved progress and refills it.
 */
#include "game/defence/Tower.h"

#include <cstdio>
#include <string>

#include "engine/audio/CueBus.h"
#include "engine/media/Renderer.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/DefenceBattleLink.h"
#include "game/defence/ShieldHitTarget.h"
#include "game/player/BattleLink.h"
#include "game/progression/MetaUpgradeEffects.h"

namespace game {

namespace {

constexpr float kShieldBreakingDamage = 9999;

// Up to 7 significant digits, no trailing zeros: 1250, 1249.5.
std::string HealthText(float value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.7g", static_cast<double>(value));
  return text;
}

}  // namespace

void Tower::Awake() { _currHealth = _defaultHealth; }

void Tower::Start() {
  // The resting place is taken once, before any shake, so that a shake cut off midway cannot shift
  // where the next one ends.
  if (_visualsContainer) _defaultVisualsPos = _visualsContainer->LocalPosition();
  if (_fireOnDestroyed) _fireOnDestroyed->SetActive(false);
  UpdateBar();
}

bool Tower::TakeDamage(int32_t amount, CharacterType /*from*/, std::optional<glm::vec3> /*direction*/,
                       bool /*isFireDamage*/) {
  const DefenceBattleLink* battle = DefenceBattleLink::Current();
  // With no battle registered, damage still counts. The destroyed check makes the fall and the
  // game over happen only once.
  if ((battle && !battle->IsGameOn()) || _isDestroyed) return false;
  _currHealth -= static_cast<float>(amount);
  engine::RaiseCue(GetGameObject(), "Hit");
  if (_currHealth <= 0) {
    _currHealth = 0;
    // Set before the calls below, so a hit that arrives while they run is refused.
    _isDestroyed = true;
    if (_gameOverIfDestroyed) {
      if (BattleLink* link = BattleLink::Current()) link->GameOver();
    }
    OnBeingDestroyed();
  }
  if (_hitMaterial) {
    SetMaterials(_hitMaterial);
    // An earlier reset left running would end the new flash too soon.
    StopRoutine(_resetMaterialCoroutine);
    if (!_meshRenderers.empty()) _resetMaterialCoroutine = StartRoutine(ResetMaterial());
  }
  if (_visualsContainer) {
    StopRoutine(_shakeCoroutine);
    _shakeCoroutine = StartRoutine(Shake());
  }
  UpdateBar();
  return true;
}

void Tower::SetMaterials(const engine::Asset<engine::Material>& material) {
  for (const auto& renderer : _meshRenderers) {
    if (renderer) renderer->SetSharedMaterial(material);
  }
}

engine::Routine Tower::ResetMaterial() {
  co_await engine::Wait(HIT_FLASH_SECONDS);
  SetMaterials(_defaultMaterial);
}

engine::Routine Tower::Shake() {
  const double start = engine::Time::GameTime();
  for (double elapsed = 0; elapsed < SHAKE_SECONDS; elapsed = engine::Time::GameTime() - start) {
    // A paused battle holds the shake still and draws no numbers from the
    // battle's random sequence, so a pause leaves the battle as it was.
    if (engine::Time::DeltaTime() > 0) {
      // Fades the shake evenly from full strength to none: halfway through, a strength of 0.2
      // moves the visuals by at most 0.1 along x and z.
      const float k = 1.0f - static_cast<float>(elapsed) / SHAKE_SECONDS;
      const float r1 = engine::Random::Range(-_shakeStrength, _shakeStrength);
      const float r2 = engine::Random::Range(-_shakeStrength, _shakeStrength);
      _visualsContainer->SetLocalPosition(glm::vec3(r1 * k, 0, r2 * k));
    }
    co_await engine::NextFrame();
  }
  _visualsContainer->SetLocalPosition(_defaultVisualsPos);
}

void Tower::OnBeingDestroyed() {
  engine::RaiseCue(GetGameObject(), "Fall");
  const glm::vec3 position = GetTransform().Position();
  if (_explosion) engine::Instantiate(*_explosion, position + glm::vec3(0, EXPLOSION_HEIGHT, 0), glm::quat(1, 0, 0, 0));
  if (_fireOnDestroyed) _fireOnDestroyed->SetActive(true);
  // The size of 0 leaves the ripple without a radius; this hit is there for its damage, far above
  // the dome's default 10 hit points.
  if (_shieldController) _shieldController->GetHit(glm::vec3(0), glm::vec3(1), 0, kShieldBreakingDamage);
  if (_destroyOnDestroyed) engine::Destroy(GetGameObject());
}

void Tower::UpdateBar() {
  if (!_barText) return;
  _barText->SetText(HealthText(_currHealth) + "/" + HealthText(_defaultHealth));
  if (_barSlider) _barSlider->SetValue(_currHealth / _defaultHealth);
}

void Tower::ApplyMetaUpgrades() {
  const BattleLink* link = BattleLink::Current();
  const MetaUpgradeListSO* catalogue = link ? link->MetaUpgradeCatalogue() : nullptr;
  // The bonus goes into the full health itself, so a second call would add it again. A base of
  // 1000 with a bonus of 250 shows 1250/1250.
  if (catalogue) _defaultHealth += static_cast<float>(MetaUpgradeEffects::ForSavedProgress(*catalogue).BaseHealthBonus());
  _currHealth = _defaultHealth;
  UpdateBar();
}

void Tower::Reflect(engine::Reflector& r) {
  r.Field("_gameOverIfDestroyed", _gameOverIfDestroyed);
  r.Field("_defaultHealth", _defaultHealth);
  r.Field("_visualsContainer", _visualsContainer);
  r.Field("_shakeStrength", _shakeStrength);
  r.Field("_defaultMaterial", _defaultMaterial);
  r.Field("_hitMaterial", _hitMaterial);
  r.Field("_meshRenderers", _meshRenderers);
  r.Field("_barText", _barText);
  r.Field("_barSlider", _barSlider);
  r.Field("_fireOnDestroyed", _fireOnDestroyed);
  r.Field("_shieldController", _shieldController);
  r.Field("_explosion", _explosion);
  r.Field("_destroyOnDestroyed", _destroyOnDestroyed);
}

}  // namespace game
