#pragma once

#include "engine/core/Engine.h"

namespace game {

class Player;

// The soldier's shooting range as a turning ring on the ground under him. Its
// scale is made for the running and the standing range, and follows the
// range linearly between them as it shrinks and grows. The ring spins about
// its own z axis, so its data lays that axis upright.
class RangeCircle final : public engine::Component {
  ENGINE_COMPONENT(RangeCircle)

 public:
  static constexpr float HEIGHT_ABOVE_SOLDIER = 0.2f;

  void Start() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  float _rotateSpeed = 0;  // degrees per second
  engine::Ref<Player> _player;
  float _range35 = 0.78f;  // scale at the running range
  float _range60 = 1.01f;  // scale at the standing range
  float _rangeDiff = 0;
  float _scaleDiff = 0;
  float _rangeMin = 0;
};

}  // namespace game
