#pragma once

#include <cstdint>

#include "engine/core/Registry.h"

namespace game {

// What the battle's ends and level-ups show on the HUD: the end panels, the
// cards and the summary. The HUD registers itself when it wakes; with none,
// as in a bare test scene, nothing is shown and a level-up holds nothing.
class BattleHudLink : public engine::LivingSlot<BattleHudLink> {
 public:
  virtual ~BattleHudLink() = default;

  virtual void OnGameOver() = 0;
  virtual void OnLevelCompleted() = 0;
  virtual void ShowUpgradesOverlay(bool show) = 0;
  virtual bool IsUpgradeOverlayShown() const = 0;
  // Nothing when the HUD has no summary screen.
  virtual void ShowSummaryScreen(bool win, int32_t levelNumber, int32_t waveNumber, int32_t killsAmount,
                                 int32_t moneyAmount) = 0;
};

}  // namespace game
