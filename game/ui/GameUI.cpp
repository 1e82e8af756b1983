/*
 * Passes what the battle reports on to the HUD's widgets; texts, bars and sliders are looked up at
 * each use and skipped when missing. Awake claims the one living instance, registers it with the
 * two links the battle calls through, and listens for stratagem changes; Start then sets what is
 * visible at first. Alerts can take a detour: one that comes while the cards or a tutorial step
 * are up is stored, and Update shows it once both are gone.
 */
#include "game/ui/GameUI.h"

#include <charconv>
#include <string_view>

#include "engine/media/Animator.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/common/Timing.h"
#include "game/stratagems/StratagemManager.h"
#include "game/ui/BarText.h"
#include "game/ui/ButtonsStratagemContainer.h"
#include "game/ui/MessageController.h"
#include "game/ui/NavigationPanelController.h"
#include "game/ui/SummaryScreenController.h"
#include "game/ui/UpgradesOverlay.h"
#include "game/ui/XpBarController.h"

namespace game {
namespace {

// A count written out for a text's argument, in a buffer of its own.
struct Digits {
  // The longest value, -2147483648, takes 11 characters, so 12 bytes always hold it. No
  // terminating zero is written, hence `end`. The view points into this object and is good only
  // while it lives; a temporary made in a SetKey call lives until that statement ends.
  explicit Digits(int32_t value) : end(std::to_chars(buffer, buffer + sizeof buffer, value).ptr) {}
  std::string_view View() const { return {buffer, end}; }
  char buffer[12];
  char* end;
};

}  // namespace

GameUI* GameUI::Instance() { return engine::Living<GameUI>().Get(); }

ButtonsStratagemContainer* GameUI::ButtonsStratagemContainer() const {
  engine::RectTransform* bar = _buttonsStratagemContainer.Get();
  return bar ? bar->GetGameObject().GetComponent<game::ButtonsStratagemContainer>() : nullptr;
}

void GameUI::Awake() {
  // When the claim fails, this object neither registers with the links nor listens.
  if (!engine::ClaimLiving(*this)) return;
  DefenceHudLink::Register(*this);
  BattleHudLink::Register(*this);
  StratagemManager::OnSkillsChanged().AddListener(*this, [this](const StratagemManager::SkillLevels& taken) {
    // The buttons are brought up to date before the bar slides in, so it arrives with the new
    // stratagems on it.
    if (game::ButtonsStratagemContainer* buttons = ButtonsStratagemContainer()) buttons->UpdateButtons(taken);
    ShowUpgradesOverlay(false);
    ButtonsStratagemEnable(true);
  });
}

void GameUI::Start() {
  if (const engine::RectTransform* bar = _buttonsStratagemContainer.Get()) {
    // Read before the first slide moves the bar, since every slide ends at this height.
    _buttonsStratagemRestY = bar->AnchoredPosition().y;
  }
  SetShown(_gameOver, false);
  ButtonsStratagemEnable(false);
  // The guided first battle has no timed waves to count until its own end.
  if (PlayerPrefsManager::IsTutorial() == 0) {
    SetShown(_nextWave, false);
    SetShown(_waveCounter, false);
    SetShown(_countdown, false);
  }
}

// The slide always ends where the bar rests, so showing it again while an
// earlier slide is still under way cannot leave it short of its place.
void GameUI::ButtonsStratagemEnable(bool isEnabled) {
  engine::RectTransform* bar = _buttonsStratagemContainer.Get();
  if (!bar) return;
  engine::GameObject& object = bar->GetGameObject();
  if (isEnabled && !object.ActiveSelf()) {
    // A bar hidden in mid-slide may still have its tween; it is ended so that two do not move the
    // bar at once. A bar already showing skips this block and keeps its running slide.
    engine::Tween::Kill(*bar);
    bar->SetAnchoredPosition({0, STRATAGEM_BAR_HIDDEN_Y});
    // Runs on unscaled time, so the bar still arrives while the time scale is 0.
    engine::Tween::AnchorPosY(*bar, _buttonsStratagemRestY, STRATAGEM_BAR_SLIDE_SECONDS)
        .SetEase(engine::Ease::OutExpo)
        .SetIgnoreTimeScale();
  }
  object.SetActive(isEnabled);
}

void GameUI::UpdateSecondsText(int32_t secondsLeft, float waveRatio) {
  // With the limit at 6, the indicator comes on at 5 seconds left.
  SetShown(_nextWave, secondsLeft < NEXT_WAVE_WARNING_SECONDS);
  if (engine::Text* text = _secondsText.Get()) {
    text->SetKey(SECONDS_LEFT_TEXT, {{"seconds", Digits(secondsLeft).View()}});
  }
  if (engine::Image* bar = _filledBar.Get()) bar->SetFillAmount(waveRatio);
}

void GameUI::UpdateCreaturesLeft(int32_t creaturesLeft) {
  // This line of text counts creatures, not time, so the warning goes and the bar is emptied.
  SetShown(_nextWave, false);
  if (engine::Text* text = _secondsText.Get()) {
    text->SetKey(CREATURES_LEFT_TEXT, {{"count", Digits(creaturesLeft).View()}});
  }
  if (engine::Image* bar = _filledBar.Get()) bar->SetFillAmount(0);
}

void GameUI::ShowNewWaveUI(int32_t waveIndex, int32_t wavesCount) {
  // The index counts from 0: index 9 of 10 is wave 10, the final one, shown as "10/10". An index
  // past the last also counts as final.
  const int32_t wave = waveIndex + 1;
  const std::string count = std::to_string(wavesCount);
  const bool isFinal = wave >= wavesCount;
  if (engine::Text* big = _waveBigText.Get()) {
    if (isFinal) {
      big->SetKey(FINAL_WAVE_TEXT);
    } else {
      big->SetKey(WAVE_BANNER_TEXT, {{"wave", std::to_string(wave)}, {"count", count}});
    }
  }
  SetShown(_finalWaveExtras, isFinal);
  SetShown(_waveCounter, true);
  SetShown(_countdown, true);
  if (engine::Text* small = _waveSmallText.Get()) small->SetText(std::to_string(wave) + "/" + count);
  SetShown(_waveLevelContainer, true);
  // The callback holds a reference to the banner and not `this`, so it does not need this GameUI
  // to be there when the time is up.
  const engine::Ref<engine::GameObject> banner = _waveLevelContainer;
  Timing::Instance().CallAction(WAVE_BANNER_SECONDS, [banner] { SetShown(banner, false); });
}

void GameUI::NextWaveEnable(bool isEnabled) { SetShown(_nextWave, isEnabled); }

void GameUI::OnGameOver() {
  SetShown(_gameOver, true);
  // Takes the wave banner down without waiting for its timer, so it does not stay up with the end
  // panel.
  SetShown(_waveLevelContainer, false);
}

void GameUI::OnLevelCompleted() {
  SetShown(_levelCompleted, true);
  SetShown(_waveLevelContainer, false);
}

void GameUI::ShowUpgradesOverlay(bool show) {
  // A banner already up when the cards come would cover the first of them.
  if (MessageController* messages = MessageController::Instance(); show && messages) messages->WithdrawMessage();
  if (game::UpgradesOverlay* overlay = _upgradesOverlay.Get()) overlay->GetGameObject().SetActive(show);
}

bool GameUI::IsUpgradeOverlayShown() const {
  const game::UpgradesOverlay* overlay = _upgradesOverlay.Get();
  // A missing overlay counts as not shown, so alerts then wait only for the tutorial.
  return overlay && overlay->GetGameObject().ActiveSelf();
}

void GameUI::ShowSummaryScreen(bool win, int32_t levelNumber, int32_t waveNumber, int32_t killsAmount,
                               int32_t moneyAmount) {
  if (game::SummaryScreenController* summary = _summaryScreenController.Get()) {
    summary->ShowSummaryScreen(win, levelNumber, waveNumber, killsAmount, moneyAmount);
  }
}

void GameUI::UpdateTowerHealthBar(float currHealth, float maxHealth) {
  if (engine::Text* text = _towerHealthText.Get()) text->SetText(BarText(currHealth, maxHealth));
  // A share of the maximum: 150 of 200 gives 0.75, so maxHealth has to be above 0.
  if (engine::Slider* slider = _towerHealthSlider.Get()) slider->SetValue(currHealth / maxHealth);
}

void GameUI::TowerBarOnTakeDamage() {
  if (engine::Animator* animator = _towerHealthAnimator.Get()) animator->SetTrigger("takeDamage");
}

void GameUI::CreateNewObjective(engine::Transform& objectiveTransform, ArrowDangerScale arrowDangerScale) {
  if (game::NavigationPanelController* arrows = _navigationPanelController.Get()) {
    arrows->CreateNewObjective(objectiveTransform, arrowDangerScale);
  }
}

void GameUI::ShowWarningMessage(std::string_view textKey, float duration, float offsetY) {
  if (IsUpgradeOverlayShown() || IsTutorialStepUp()) {
    // There is room for one alert, and a newer one replaces it. The key is copied into a string
    // because the caller's text may be gone by the time it is shown.
    _waitingAlert = Alert{std::string(textKey), duration, offsetY};
    return;
  }
  if (MessageController* messages = MessageController::Instance()) {
    messages->ShowMessage(QuickMessageType::Warning, textKey, duration, offsetY);
  }
}

void GameUI::ShowHint(const std::string& textKey, float duration) {
  // USE_DEFAULT lets the message controller put in its own resting height.
  const float posY = IsUpgradeOverlayShown() ? _hintPosYUnderCards : MessageController::USE_DEFAULT;
  if (MessageController* messages = MessageController::Instance()) {
    messages->ShowMessage(QuickMessageType::Warning, textKey, duration, posY);
  }
}

void GameUI::Update() {
  if (!_waitingAlert || IsUpgradeOverlayShown() || IsTutorialStepUp()) return;
  // Taken out and cleared first, so the slot is empty when ShowWarningMessage runs and could fill
  // it again.
  const Alert alert = std::move(*_waitingAlert);
  _waitingAlert.reset();
  ShowWarningMessage(alert.textKey, alert.duration, alert.offsetY);
}

// The bar's resting height is left out because Start measures it, and the waiting alert because it
// belongs to the battle under way.
void GameUI::Reflect(engine::Reflector& r) {
  r.Field("_navigationPanelController", _navigationPanelController);
  r.Field("_gameOver", _gameOver);
  r.Field("_levelCompleted", _levelCompleted);
  r.Field("_xpBarController", _xpBarController);
  r.Field("_buttonsStratagemContainer", _buttonsStratagemContainer);
  r.Field("_upgradesOverlay", _upgradesOverlay);
  r.Field("_summaryScreenController", _summaryScreenController);
  r.Field("_waveCounter", _waveCounter);
  r.Field("_countdown", _countdown);
  r.Field("_secondsText", _secondsText);
  r.Field("_waveBigText", _waveBigText);
  r.Field("_waveSmallText", _waveSmallText);
  r.Field("_waveLevelContainer", _waveLevelContainer);
  r.Field("_filledBar", _filledBar);
  r.Field("_nextWave", _nextWave);
  r.Field("_finalWaveExtras", _finalWaveExtras);
  r.Field("_towerHealthText", _towerHealthText);
  r.Field("_towerHealthSlider", _towerHealthSlider);
  r.Field("_towerHealthAnimator", _towerHealthAnimator);
  r.Field("_hintPosYUnderCards", _hintPosYUnderCards);
}

}  // namespace game
