/*
 * Polls the main tower each frame and passes its health on only when the value has changed. A drop
 * also tints the fill, and Update puts the old colour back once a real-time deadline has passed.
 * The warning is worked out afresh each frame. Without a tower, everything stays as last shown.
 */
#include "game/ui/BaseHealthBar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"
#include "game/defence/Tower.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/ui/GameUI.h"

namespace game {

void BaseHealthBar::Update() {
  const TowerDefenseManager* director = TowerDefenseManager::Instance();
  const Tower* tower = director ? director->Tower() : nullptr;
  if (!tower) return;
  const float health = std::max(0.0f, tower->CurrHealth());
  if (health != _shownHealth) ShowHealth(health, tower->DefaultHealth());
  const auto now = static_cast<float>(engine::Time::UnscaledTime());
  if (engine::Image* fill = _fill.Get(); fill && _flashUntil > 0 && now >= _flashUntil) {
    fill->SetColor(_fillColor);
    _flashUntil = 0;
  }
  // With a full health of 150 the warning runs from 45 down, and stops at 0.
  ShowWarning(health > 0 && health <= LOW_HEALTH_RATIO * tower->DefaultHealth());
}

void BaseHealthBar::ShowHealth(float health, float maxHealth) {
  // The shown health starts at -1, so the first reading fills the bar without counting as a hit.
  const bool hit = _shownHealth >= 0 && health < _shownHealth;
  _shownHealth = health;
  GameUI* hud = GameUI::Instance();
  if (hud) hud->UpdateTowerHealthBar(health, maxHealth);
  if (!hit) return;
  if (hud) hud->TowerBarOnTakeDamage();
  engine::Image* fill = _fill.Get();
  if (!fill) return;
  // Read only while no flash is running: a second hit within the flash would otherwise save the
  // hit colour as the normal one.
  if (_flashUntil == 0) _fillColor = fill->Color();
  fill->SetColor(_hitColor);
  _flashUntil = static_cast<float>(engine::Time::UnscaledTime()) + HIT_FLASH_SECONDS;
}

// Real time, so the warning still blinks while the cards are up.
void BaseHealthBar::ShowWarning(bool low) {
  _low = low;
  engine::GameObject* warning = _warning.Get();
  if (!warning) return;
  // With halves of 0.3 s, a time of 10.3 gives phase 0.1, shown, and 10.0 gives 0.4, hidden.
  const double phase = std::fmod(engine::Time::UnscaledTime(), 2.0 * WARNING_BLINK_SECONDS);
  const bool shown = low && phase < WARNING_BLINK_SECONDS;
  if (warning->ActiveSelf() != shown) warning->SetActive(shown);
}

void BaseHealthBar::Reflect(engine::Reflector& r) {
  r.Field("_fill", _fill);
  r.Field("_warning", _warning);
  r.Field("_hitColor", _hitColor);
}

}  // namespace game
