/*
 * Fills the end-of-battle panel from the figures handed to ShowSummaryScreen() and leaves for the
 * main menu through the battle's GameManager. The kills and money go through CountUp(), which runs
 * one tween per label. The result is also kept for others to read through IsWin().
 */
#include "game/ui/SummaryScreenController.h"

#include <cmath>
#include <string>

#include "engine/media/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace game {

void SummaryScreenController::Awake() {
  if (engine::Button* button = _continueButton.Get()) {
    button->onClick.AddListener(*this, [] {
      // The manager is looked up when the button is pressed, so Awake does not depend on it
      // existing yet.
      if (GameManager* battle = GameManager::Instance()) battle->LoadMainMenuScene();
    });
  }
}

void SummaryScreenController::ShowSummaryScreen(bool win, int32_t levelNumber, int32_t waveNumber,
                                                int32_t killsAmount, int32_t moneyAmount) {
  // This must come before SetActive(true): components enabled by the activation, such as
  // SummaryLook, read IsWin() in their OnEnable.
  _isWin = win;
  GetGameObject().SetActive(true);
  if (engine::Image* header = _topPanelImage.Get()) header->SetSprite(win ? _winTopPanelSprite : _loseTopPanelSprite);
  if (engine::Text* title = _topPanelText.Get()) title->SetKey(win ? "VictoryBanner" : "DefeatBanner");
  if (engine::Text* level = _chapterNumberText.Get()) {
    level->SetKey("SummaryLevel", {{"level", std::to_string(levelNumber)}});
  }
  if (engine::Text* wave = _waveNumberText.Get()) wave->SetText(std::to_string(waveNumber));
  // The two counts start together but end apart, the kills after 1 second and the money after 2.5.
  CountUp(_killsAmountText, killsAmount, KILLS_COUNT_SECONDS);
  CountUp(_moneyAmountText, moneyAmount, MONEY_COUNT_SECONDS);
}

void SummaryScreenController::CountUp(const engine::Ref<engine::Text>& label, int32_t amount, float seconds) {
  engine::Text* text = label.Get();
  if (!text) return;
  // Shows the start value at once, so neither a figure from an earlier summary nor the layout's
  // own text stands there before the tween first writes.
  text->SetText("0");
  // The tween is given the text as its target, and the callback holds the raw pointer to that same
  // text. For an amount of 10, a value of 4.5 shows as 4 and 5.5 as 6.
  engine::Tween::Value<float>(*text, 0.0f, static_cast<float>(amount), seconds, [text](float value) {
    text->SetText(std::to_string(std::lrint(value)));  // the default rounding sends halves to even
  });
}

void SummaryScreenController::Reflect(engine::Reflector& r) {
  r.Field("_topPanelImage", _topPanelImage);
  r.Field("_topPanelText", _topPanelText);
  r.Field("_chapterNumberText", _chapterNumberText);
  r.Field("_waveNumberText", _waveNumberText);
  r.Field("_killsAmountText", _killsAmountText);
  r.Field("_moneyAmountText", _moneyAmountText);
  r.Field("_continueButton", _continueButton);
  r.Field("_winTopPanelSprite", _winTopPanelSprite);
  r.Field("_loseTopPanelSprite", _loseTopPanelSprite);
}

}  // namespace game
