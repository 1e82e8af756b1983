#pragma once

#include "engine/core/Engine.h"

namespace game {

// Moves its object onto the soldier when it starts, so a wave group that
// carries it is centred on him at the moment its wave begins.
class positionWave final : public engine::Component {
  ENGINE_COMPONENT(positionWave)

 public:
  void Start() override;
};

}  // namespace game
