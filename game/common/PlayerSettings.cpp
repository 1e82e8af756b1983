/*
 * Reads the saved frame rate and shake choice on each call and keeps no copy here, so a changed
 * setting shows at the next read.
 */
#include "game/common/PlayerSettings.h"

#include "engine/services/SettingsStore.h"

namespace game {

int32_t PlayerSettings::FramesPerSecond() {
  const int32_t saved = engine::SettingsStore::GetInt(FRAMES_PER_SECOND, DEFAULT_FRAMES_PER_SECOND);
  return saved == LOW_FRAMES_PER_SECOND ? LOW_FRAMES_PER_SECOND : DEFAULT_FRAMES_PER_SECOND;
}

bool PlayerSettings::ScreenShake() { return engine::SettingsStore::GetInt(SCREEN_SHAKE, 1) != 0; }

}  // namespace game
