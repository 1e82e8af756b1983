/*
 * Carries an object from where it starts to a target and leaves a blast there. The target has to
 * be set before Fly runs; Start records the origin and launches Fly, which moves the object once a
 * frame and calls Land when the time is up.
 */
#include "game/player/Granade.h"

#include <algorithm>

#include "game/player/Explosion.h"

namespace game {

// Up fast to the top at mid-flight, hang, then drop fast onto the target.
float Granade::ArcAt(float elapsed, float duration) {
  // Both halves are cubic and meet at 1. With a duration of 1.5, 0.375 s gives 1 - 0.125 = 0.875,
  // and so does 1.125 s on the way down.
  const float half = duration / 2;
  const float x = elapsed / half;
  if (x < 1) {
    const float rest = 1 - x;
    return 1 - rest * rest * rest;
  }
  const float fall = (elapsed - half) / half;
  return 1 - fall * fall * fall;
}

void Granade::Start() {
  _initialPos = GetTransform().Position();
  engine::Destroy(GetGameObject(), _duration);
  StartRoutine(Fly());
}

engine::Routine Granade::Fly() {
  const double start = engine::Time::GameTime();
  for (;;) {
    const float elapsed = static_cast<float>(engine::Time::GameTime() - start);
    // Testing this first also keeps a zero duration away from the divisions below.
    if (elapsed >= _duration) {
      Land();
      co_return;
    }
    const float t = std::clamp(elapsed / _duration, 0.0f, 1.0f);
    const glm::vec3 line = _initialPos + (_targetPos - _initialPos) * t;
    GetTransform().SetPosition(line + glm::vec3(0, ARC_HEIGHT * ArcAt(elapsed, _duration), 0));
    co_await engine::NextFrame();
  }
}

void Granade::Land() {
  const Explosion* prototype = _explosionPrefab.Get();
  if (!prototype) return;
  const glm::vec3 ground(_targetPos.x, Explosion::GROUND_HEIGHT, _targetPos.z);
  engine::Instantiate(*prototype, ground, glm::quat(1, 0, 0, 0)).Setup(_explosionRadius, 0);
}

void Granade::Reflect(engine::Reflector& r) {
  r.Field("_duration", _duration);
  r.Field("_explosionPrefab", _explosionPrefab);
  r.Field("_explosionRadius", _explosionRadius);
}

}  // namespace game
