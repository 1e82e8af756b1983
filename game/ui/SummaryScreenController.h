#pragma once

#include <cstdint>

#include "engine/core/Engine.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace game {

// The end-of-battle summary: won or lost, the level and wave, and the kills
// and money counting up. Its button takes the player back to the main menu.
class SummaryScreenController final : public engine::Component {
  ENGINE_COMPONENT(SummaryScreenController)

 public:
  static constexpr float KILLS_COUNT_SECONDS = 1.0f;
  static constexpr float MONEY_COUNT_SECONDS = 2.5f;

  void ShowSummaryScreen(bool win, int32_t levelNumber, int32_t waveNumber, int32_t killsAmount,
                         int32_t moneyAmount);

  bool IsWin() const { return _isWin; }
  engine::Button* ContinueButton() const { return _continueButton.Get(); }

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // Counts `label` up from 0 to `amount`, rounding halves to even.
  void CountUp(const engine::Ref<engine::Text>& label, int32_t amount, float seconds);

  engine::Ref<engine::Image> _topPanelImage;
  engine::Ref<engine::Text> _topPanelText;
  engine::Ref<engine::Text> _chapterNumberText;
  engine::Ref<engine::Text> _waveNumberText;
  engine::Ref<engine::Text> _killsAmountText;
  engine::Ref<engine::Text> _moneyAmountText;
  engine::Ref<engine::Button> _continueButton;
  engine::Asset<engine::Sprite> _winTopPanelSprite;
  engine::Asset<engine::Sprite> _loseTopPanelSprite;
  bool _isWin = false;
};

}  // namespace game
