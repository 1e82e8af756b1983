#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace game {

// The battle's ×1 / ×2 button. At ×2 a window runs two game frames for each
// one it shows, every frame still 1/60 s, so the battle plays the very same
// frames, only twice as fast. The choice is kept in the settings store; the
// cards, a pause, the end of the battle and the menus run at ×1.
class GameSpeedButton final : public engine::Component {
  ENGINE_COMPONENT(GameSpeedButton)

 public:
  static constexpr std::string_view GAME_SPEED_KEY = "GameSpeed";
  static constexpr int32_t NORMAL_SPEED = 1;
  static constexpr int32_t FAST_SPEED = 2;

  // The speed the player chose, NORMAL_SPEED or FAST_SPEED.
  static int32_t ChosenSpeed();
  // ×1 becomes ×2 and back, saved at once.
  void Toggle();
  int32_t Speed() const { return _speed; }

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void ShowSpeed() const;

  engine::Ref<engine::Text> _label;
  engine::Ref<engine::GameObject> _fastLook;  // shown at ×2
  int32_t _speed = NORMAL_SPEED;
};

}  // namespace game
