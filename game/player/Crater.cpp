/*
 * Fades a mark on the ground and then removes its object. Start() remembers the material's colour
 * and launches Fade(), which waits, lowers the alpha step by step through SetAlpha() and ends by
 * asking for the object's destruction.
 */
#include "game/player/Crater.h"

#include <stdexcept>

#include "engine/media/Renderer.h"

namespace game {

void Crater::Start() {
  _renderer.Reset(GetComponent<engine::Renderer>());
  if (engine::Renderer* renderer = _renderer.Get()) _defaultColor = renderer->GetMaterial().Color();
  StartRoutine(Fade());
}

void Crater::MakeRoom() {
  if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) renderer->KeepMaterialRoom();
}

engine::Routine Crater::Fade() {
  co_await engine::Wait(_unfadedDuration);
  const double fadeStart = engine::Time::GameTime();
  for (;;) {
    const float faded = static_cast<float>(engine::Time::GameTime() - fadeStart) / _fadeDuration;
    // Written as a negation so that a fade duration of 0 ends at once: 0 / 0 is NaN, and no
    // comparison with NaN is true.
    if (!(faded < 1)) break;
    // With a duration of 9, 2.25 s into the fade gives 0.25 faded and an alpha of 0.75.
    SetAlpha(1 - faded);
    co_await engine::Wait(FADE_STEP);
  }
  engine::Destroy(GetGameObject(), REMOVE_DELAY);
}

void Crater::SetAlpha(float alpha) {
  if (engine::Renderer* renderer = _renderer.Get()) {
    renderer->GetMaterial().SetColor(glm::vec4(glm::vec3(_defaultColor), alpha));
  }
}

void Crater::OnLoaded() {
  if (_unfadedDuration < 0) throw std::invalid_argument("_unfadedDuration: expected seconds, 0 or more");
  if (_fadeDuration < 0) throw std::invalid_argument("_fadeDuration: expected seconds, 0 or more");
}

void Crater::Reflect(engine::Reflector& r) {
  r.Field("_unfadedDuration", _unfadedDuration);
  r.Field("_fadeDuration", _fadeDuration);
}

}  // namespace game
