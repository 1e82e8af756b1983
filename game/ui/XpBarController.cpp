/*
 * Mirrors the battle's XP on a slider and a label, driven by two LevelUpManager events that
 * Awake() subscribes to.
 */
#include "game/ui/XpBarController.h"

#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelUpManager.h"

namespace game {

void XpBarController::Awake() {
  // Progress from the battle is set at once; the animated path is for callers that ask for it.
  LevelUpManager::OnXpBarProgress().AddListener(*this, [this](float ratio) { SetProgress(ratio, false); });
  LevelUpManager::OnXpBarLevel().AddListener(*this, [this](int32_t levelIndex) { UpdateLevel(levelIndex); });
}

void XpBarController::SetProgress(float progress, bool animate) {
  engine::Slider* bar = _progressBar.Get();
  if (!bar) return;
  if (animate) {
    // The tween reads its start from the bar, so it moves on from the value now shown.
    engine::Tween::To<float>(
        *bar, [bar] { return bar->Value(); }, [bar](float value) { bar->SetValue(value); }, progress,
        ANIMATION_SECONDS);
    return;
  }
  // A tween still running would overwrite the new value at its next step, so it is stopped first.
  engine::Tween::Kill(*bar);
  bar->SetValue(progress);
}

void XpBarController::UpdateLevel(int32_t levelIndex) {
  if (engine::Text* label = _level.Get()) label->SetText(std::to_string(levelIndex + 1));
}

void XpBarController::Reflect(engine::Reflector& r) {
  r.Field("_progressBar", _progressBar);
  r.Field("_level", _level);
}

}  // namespace game
