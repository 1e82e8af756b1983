#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/defence/ArrowDangerScale.h"
#include "engine/core/Registry.h"

namespace engine {
class Transform;
}

namespace game {

// What the waves and the base show on the battle HUD: the countdown, the
// wave banner, the arrow toward an incoming group and the base's warning.
// The HUD registers itself when it wakes; with none, nothing is shown.
class DefenceHudLink : public engine::LivingSlot<DefenceHudLink> {
 public:
  virtual ~DefenceHudLink() = default;

  // `waveRatio` fills the bar during the last seconds before the next wave.
  virtual void UpdateSecondsText(int32_t secondsLeft, float waveRatio) = 0;
  // The final wave has no clock to run out: it ends when its creatures,
  // living and still to come, are all gone.
  virtual void UpdateCreaturesLeft(int32_t creaturesLeft) = 0;
  // `waveIndex` is zero-based.
  virtual void ShowNewWaveUI(int32_t waveIndex, int32_t wavesCount) = 0;
  // An arrow that follows `objectiveTransform` while it is off screen.
  virtual void CreateNewObjective(engine::Transform& objectiveTransform, ArrowDangerScale arrowDangerScale) = 0;
  // A warning message, by its key in the string table; -1 for the duration
  // or the offset keeps the default.
  virtual void ShowWarningMessage(std::string_view textKey, float duration, float offsetY) = 0;
};

}  // namespace game
