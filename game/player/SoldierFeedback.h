#pragma once

#include "engine/core/Engine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// What the soldier shows of his own progress: a sparkle at each crystal he
// picks up and a flash around him at each level-up (seen once the cards
// close, since the battle stands still while they are up).
class SoldierFeedback final : public engine::Component {
  ENGINE_COMPONENT(SoldierFeedback)

 public:
  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  static void Play(const engine::Ref<engine::ParticleSystem>& particles);

  engine::Ref<engine::ParticleSystem> _pickupSparkle;
  engine::Ref<engine::ParticleSystem> _levelUpFlash;
  float _shownXpRatio = 0;  // the XP bar's start is no pickup
};

}  // namespace game
