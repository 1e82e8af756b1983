#pragma once

#include <cstdint>

namespace game {

// The player's choices that the game itself reads, beside the volumes (the
// sound's) and the damage numbers (the HUD's): the frame rate and the
// screen shake. The settings screen writes them; a key that is absent reads
// as its default.
class PlayerSettings {
 public:
  PlayerSettings() = delete;

  static constexpr const char* FRAMES_PER_SECOND = "FramesPerSecond";
  static constexpr const char* SCREEN_SHAKE = "ScreenShake";
  static constexpr int32_t DEFAULT_FRAMES_PER_SECOND = 60;
  static constexpr int32_t LOW_FRAMES_PER_SECOND = 30;

  // 30 or 60: any other saved value reads as 60.
  static int32_t FramesPerSecond();
  // On unless set to 0.
  static bool ScreenShake();
};

}  // namespace game
