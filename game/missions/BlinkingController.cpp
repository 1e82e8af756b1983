/*
 * Runs one timer that, each frame, both switches the renderer and wraps the blink cycle.
 */
#include "game/missions/BlinkingController.h"

#include "engine/media/Renderer.h"

namespace game {

void BlinkingController::Update() {
  _blinkTimer += engine::Time::DeltaTime();
  const float off = _blinkInterval + _blinkDuration;
  if (engine::Renderer* light = GetComponent<engine::Renderer>()) {
    // With the default values the renderer is on from 2 s to 2.1 s, both ends included.
    light->SetEnabled(_blinkInterval <= _blinkTimer && _blinkTimer <= off);
  }
  if (_blinkTimer > off) _blinkTimer = 0;
}

void BlinkingController::Reflect(engine::Reflector& r) {
  r.Field("_blinkInterval", _blinkInterval);
  r.Field("_blinkDuration", _blinkDuration);
  r.Field("_blinkTimer", _blinkTimer);
}

}  // namespace game
