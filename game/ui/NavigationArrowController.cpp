/*
 * Drives one arrow's look: its icon, colours, alert circle and fading. Where the arrow sits and
 * how it turns is decided by NavigationPanelController, which hands it a target and, while placing
 * it, asks for one fade step in or out. An arrow marked to go when close destroys its own object
 * once it has faded out, and OnDestroy then takes it off the panel's list.
 */
#include "game/ui/NavigationArrowController.h"

#include <algorithm>
#include <cmath>

#include "engine/media/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/missions/ObjectiveController.h"
#include "game/ui/GameUI.h"
#include "game/ui/NavigationPanelController.h"

namespace game {

void NavigationArrowController::Awake() { SetShown(_alertCircle, false); }

void NavigationArrowController::SetIcon(const engine::Asset<engine::Sprite>& sprite) {
  if (engine::Image* icon = _iconImage.Get()) icon->SetSprite(sprite);
}

// Objective has to be set before this call; with none, nothing changes.
void NavigationArrowController::Setup() {
  const ObjectiveController* objective = Objective.Get();
  if (objective && objective->Icon()) SetIcon(objective->Icon());
}

void NavigationArrowController::SetArrowColor(const glm::vec4& color) {
  if (engine::Image* arrow = GetComponent<engine::Image>()) arrow->SetColor(color);
}

void NavigationArrowController::SetDangerScale(ArrowDangerScale scale) {
  // The circle is shown or hidden first; with it switched off, the rest is skipped, the icon's
  // pulse included.
  SetShown(_alertCircle, _showAlertCircle);
  engine::GameObject* circle = _alertCircle.Get();
  if (!_showAlertCircle || !circle) return;
  engine::Transform& ring = circle->GetTransform();
  float seconds = 0;
  switch (scale) {
    case ArrowDangerScale::High:
      ring.SetLocalScale(glm::vec3(HIGH_ALERT_SCALE));
      seconds = HIGH_ALERT_SECONDS;
      StartRoutine(BlinkingIconCoroutine());
      break;
    case ArrowDangerScale::Medium:
      ring.SetLocalScale(glm::vec3(MEDIUM_ALERT_SCALE));
      seconds = MEDIUM_ALERT_SECONDS;
      break;
    // Small sets no scale of its own, so the circle shrinks from the one it has.
    case ArrowDangerScale::Small:
      seconds = SMALL_ALERT_SECONDS;
      break;
    case ArrowDangerScale::None:
      return;  // the circle stays as it is
  }
  // InBack swells the ring a little before shrinking it: a High ring starts at 1.66 and reaches 0
  // after 0.9 seconds.
  engine::Tween::Scale(ring, 0.0f, seconds).SetEase(engine::Ease::InBack);
}

engine::Routine NavigationArrowController::BlinkingIconCoroutine() {
  engine::Image* icon = _iconImage.Get();
  if (!icon) co_return;
  // The pulse multiplies this saved scale rather than the current one, so the frames do not
  // compound.
  const glm::vec3 start = icon->GetTransform().LocalScale();
  for (;;) {
    // Read again each frame: the icon may go before the arrow does.
    if (engine::Image* shown = _iconImage.Get()) {
      const auto wave = static_cast<float>(std::sin(PULSE_RATE * engine::Time::GameTime()));
      shown->GetTransform().SetLocalScale(start * (PULSE_MEAN + PULSE_DEPTH * wave));
    }
    co_await engine::NextFrame();
  }
}

// Clamping keeps both alphas within 0 and 1 however long the frame was. Without an icon the result
// is 0, which DecreaseArrowVisibility takes as fully faded.
float NavigationArrowController::ChangeAlpha(float change) {
  if (engine::Image* arrow = GetComponent<engine::Image>()) arrow->SetAlpha(std::clamp(arrow->Alpha() + change, 0.0f, 1.0f));
  engine::Image* icon = _iconImage.Get();
  if (!icon) return 0;
  icon->SetAlpha(std::clamp(icon->Alpha() + change, 0.0f, 1.0f));
  return icon->Alpha();
}

void NavigationArrowController::DecreaseArrowVisibility() {
  alpha = ChangeAlpha(-engine::Time::DeltaTime() * _fadeSpeed);
  if (_destroyWhenClose && alpha <= 0) engine::Destroy(GetGameObject());
}

void NavigationArrowController::IncreaseArrowVisibility() { ChangeAlpha(engine::Time::DeltaTime() * _fadeSpeed); }

// The arrow turns toward its target; its icon stays upright.
void NavigationArrowController::LateUpdate() {
  if (engine::Image* icon = _iconImage.Get()) icon->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
}

void NavigationArrowController::OnDestroy() {
  GameUI* hud = GameUI::Instance();
  if (NavigationPanelController* panel = hud ? hud->NavigationPanelController() : nullptr) panel->OnArrowDestroyed(*this);
}

void NavigationArrowController::Reflect(engine::Reflector& r) {
  r.Field("_iconImage", _iconImage);
  r.Field("_fadeSpeed", _fadeSpeed);
  r.Field("_showAlertCircle", _showAlertCircle);
  r.Field("_alertCircle", _alertCircle);
  r.Field("_destroyWhenClose", _destroyWhenClose);
}

}  // namespace game
