/*
 * Restarts an entrance on every enable: scale and alpha go back to their start values, then tween
 * to 1.
 */
#include "game/ui/AppearTween.h"

#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void AppearTween::OnEnable() {
  if (engine::Transform* grows = _grows.Get()) {
    // A tween left over from an earlier enable would go on writing the scale against the new one.
    engine::Tween::Kill(*grows);
    grows->SetLocalScale(glm::vec3(_startScale));
    engine::Tween::Scale(*grows, 1.0f, _seconds).SetEase(engine::Ease::OutBack).SetIgnoreTimeScale();
  }
  engine::CanvasGroup* group = _group.Get();
  if (!group) return;
  engine::Tween::Kill(*group);
  group->SetAlpha(0);
  engine::Tween::Fade(*group, 1.0f, _seconds).SetIgnoreTimeScale();
}

void AppearTween::Reflect(engine::Reflector& r) {
  r.Field("_group", _group);
  r.Field("_grows", _grows);
  r.Field("_seconds", _seconds);
  r.Field("_startScale", _startScale);
}

}  // namespace game
