/*
 * Keeps the scale found at the press and puts it back at the release, so the two events belong
 * together; both are also handed to handlers further up the hierarchy.
 */
#include "game/ui/ScaleButton.h"

#include "engine/ui/Button.h"

namespace game {

bool ScaleButton::IsInteractable() const {
  const engine::Button* button = GetComponent<engine::Button>();
  return button && button->IsInteractable();
}

void ScaleButton::OnPointerDown(const engine::PointerEventData& event) {
  if (!IsInteractable()) return;
  // Saved at each press, so a scale changed in between is respected: 2 becomes 2.2 with the
  // default factor and returns to 2.
  defaultScale = GetTransform().LocalScale();
  GetTransform().SetLocalScale(pressScale * defaultScale);
  engine::Transform* parent = GetTransform().Parent();
  // The search starts at the parent, so the event does not come back to this handler.
  engine::ExecuteInParents<engine::IPointerDownHandler>(
      parent ? &parent->GetGameObject() : nullptr,
      [&event](engine::IPointerDownHandler& handler) { handler.OnPointerDown(event); });
}

void ScaleButton::OnPointerUp(const engine::PointerEventData& event) {
  if (!IsInteractable()) return;
  GetTransform().SetLocalScale(defaultScale);
  engine::Transform* parent = GetTransform().Parent();
  engine::ExecuteInParents<engine::IPointerUpHandler>(
      parent ? &parent->GetGameObject() : nullptr,
      [&event](engine::IPointerUpHandler& handler) { handler.OnPointerUp(event); });
}

void ScaleButton::Reflect(engine::Reflector& r) { r.Field("pressScale", pressScale); }

}  // namespace game
