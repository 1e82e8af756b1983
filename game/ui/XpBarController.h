#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

// The battle's XP bar: progress toward the next level and the level shown
// from 1. It follows the battle's LevelUpManager.
class XpBarController final : public engine::Component {
  ENGINE_COMPONENT(XpBarController)

 public:
  static constexpr float ANIMATION_SECONDS = 0.5f;

  // `progress` is a ratio in [0, 1].
  void SetProgress(float progress, bool animate);
  // Shows `levelIndex` + 1.
  void UpdateLevel(int32_t levelIndex);

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::Slider> _progressBar;
  engine::Ref<engine::Text> _level;
};

}  // namespace game
