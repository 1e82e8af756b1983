/*
 * Turns pointer events into a held state and a click. Both the press and the click ask
 * IsInteractable, so a button locked between the two does not fire.
 */
#include "engine/ui/Button.h"

#include "engine/audio/CueBus.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Button::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Drops a press in progress, so the button does not still look held when it is made interactable
  // again.
  if (!interactable) pressed_ = false;
}

bool Button::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(GetGameObject()); }

bool Button::IsHitBy(glm::vec2 screenPoint) const {
  const auto* rect = GetComponent<RectTransform>();
  return rect && rect->ContainsWorldPoint(screenPoint);
}

void Button::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  RaiseCue(GetGameObject(), "Tap");
  onClick.Invoke();
}

void Button::Reflect(Reflector& r) { r.Field("interactable", interactable_); }

}  // namespace engine
