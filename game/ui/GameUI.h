#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "game/defence/DefenceHudLink.h"
#include "game/flow/BattleHudLink.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class ButtonsStratagemContainer;
class NavigationPanelController;
class SummaryScreenController;
class UpgradesOverlay;
class XpBarController;

// The root of the battle HUD and the one way the battle reaches its
// widgets: the wave banner and countdown, the next-wave indicator, the
// stratagem bar's slide-in, the card overlay and the end panels.
class GameUI final : public engine::Component, public DefenceHudLink, public BattleHudLink {
  ENGINE_COMPONENT(GameUI)

 public:
  static constexpr float STRATAGEM_BAR_HIDDEN_Y = -259;
  static constexpr float STRATAGEM_BAR_SLIDE_SECONDS = 0.5f;
  static constexpr int32_t NEXT_WAVE_WARNING_SECONDS = 6;
  static constexpr float WAVE_BANNER_SECONDS = 2.5f;
  // Keys of the string table.
  static constexpr const char* SECONDS_LEFT_TEXT = "CountdownSeconds";
  static constexpr const char* CREATURES_LEFT_TEXT = "CountdownCreaturesLeft";
  static constexpr const char* WAVE_BANNER_TEXT = "WaveBanner";
  static constexpr const char* FINAL_WAVE_TEXT = "FinalWaveBanner";

  static GameUI* Instance();

  game::XpBarController* XpBarController() const { return _xpBarController.Get(); }
  game::NavigationPanelController* NavigationPanelController() const { return _navigationPanelController.Get(); }
  game::SummaryScreenController* SummaryScreenController() const { return _summaryScreenController.Get(); }
  // The stratagem bar's buttons, or nullptr.
  game::ButtonsStratagemContainer* ButtonsStratagemContainer() const;
  game::UpgradesOverlay* UpgradesOverlay() const { return _upgradesOverlay.Get(); }

  // Showing a hidden bar slides it up into place; hiding is at once.
  void ButtonsStratagemEnable(bool isEnabled);
  void UpdateSecondsText(int32_t secondsLeft, float waveRatio) override;
  void UpdateCreaturesLeft(int32_t creaturesLeft) override;
  void ShowNewWaveUI(int32_t waveIndex, int32_t wavesCount) override;
  void NextWaveEnable(bool isEnabled);
  void OnGameOver() override;
  void OnLevelCompleted() override;
  void ShowUpgradesOverlay(bool show) override;
  bool IsUpgradeOverlayShown() const override;
  void ShowSummaryScreen(bool win, int32_t levelNumber, int32_t waveNumber, int32_t killsAmount,
                         int32_t moneyAmount) override;
  void UpdateTowerHealthBar(float currHealth, float maxHealth);
  void TowerBarOnTakeDamage();

  void CreateNewObjective(engine::Transform& objectiveTransform, ArrowDangerScale arrowDangerScale) override;
  // An alert waits while the cards or a tutorial step are up, so that it
  // never covers what they show; it comes once they are gone.
  void ShowWarningMessage(std::string_view textKey, float duration, float offsetY) override;
  // A tutorial hint, shown at once; while the cards are up, below them.
  void ShowHint(const std::string& textKey, float duration);
  // How the tutorial, when there is one, tells whether one of its steps is up.
  void SetTutorialStepQuery(std::function<bool()> isStepUp) { _isTutorialStepUp = std::move(isStepUp); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<game::NavigationPanelController> _navigationPanelController;
  engine::Ref<engine::GameObject> _gameOver;
  engine::Ref<engine::GameObject> _levelCompleted;
  engine::Ref<game::XpBarController> _xpBarController;
  engine::Ref<engine::RectTransform> _buttonsStratagemContainer;
  engine::Ref<game::UpgradesOverlay> _upgradesOverlay;
  engine::Ref<game::SummaryScreenController> _summaryScreenController;
  engine::Ref<engine::GameObject> _waveCounter;
  engine::Ref<engine::GameObject> _countdown;
  engine::Ref<engine::Text> _secondsText;
  engine::Ref<engine::Text> _waveBigText;
  engine::Ref<engine::Text> _waveSmallText;
  engine::Ref<engine::GameObject> _waveLevelContainer;
  engine::Ref<engine::Image> _filledBar;
  engine::Ref<engine::GameObject> _nextWave;
  engine::Ref<engine::GameObject> _finalWaveExtras;
  engine::Ref<engine::Text> _towerHealthText;
  engine::Ref<engine::Slider> _towerHealthSlider;
  engine::Ref<engine::Animator> _towerHealthAnimator;

  float _buttonsStratagemRestY = 0;  // where the bar rests when shown
  float _hintPosYUnderCards = -1800;
  struct Alert {
    std::string textKey;
    float duration;
    float offsetY;
  };
  std::optional<Alert> _waitingAlert;

  bool IsTutorialStepUp() const { return _isTutorialStepUp && _isTutorialStepUp(); }
  std::function<bool()> _isTutorialStepUp;
};

}  // namespace game
