#pragma once

#include <glm/glm.hpp>

#include "engine/core/Engine.h"

namespace game {

class Explosion;

// The grenade the soldier lobs into a nest: it flies a fixed arc to its
// target and disappears in a blast that only shows (its template has no
// damage volume); the nest's collapse is timed from the throw.
class Granade final : public engine::Component {
  ENGINE_COMPONENT(Granade)

 public:
  static constexpr float ARC_HEIGHT = 2;

  void Setup(const glm::vec3& targetPos) { _targetPos = targetPos; }
  // The height above the straight line at `elapsed` seconds of the flight.
  static float ArcAt(float elapsed, float duration);

  void Start() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Routine Fly();
  void Land();

  float _duration = 1.5f;
  engine::Template<Explosion> _explosionPrefab;
  float _explosionRadius = 0.3f;
  glm::vec3 _targetPos{0};
  glm::vec3 _initialPos{0};
};

}  // namespace game
