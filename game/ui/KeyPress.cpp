/*
 * Update watches one key and, when it goes down, tries to click the button on its own object.
 * PressLikeAFinger casts a ray through the UI at the button's middle and clicks only if the object
 * that would handle it is that button.
 */
#include "game/ui/KeyPress.h"

#include "engine/core/KeyNames.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace game {

bool PressLikeAFinger(engine::Button& button) {
  const engine::UiInput* ui = engine::World::Current().FindSubsystem<engine::UiInput>();
  const engine::RectTransform* rect = button.GetComponent<engine::RectTransform>();
  if (!ui || !rect) return false;
  const glm::vec2 middle(rect->WorldCenter());
  engine::GameObject* touched = engine::FindHandlerObject<engine::IPointerClickHandler>(ui->Raycast(middle));
  // Another object, or none, means no click, and the key is left untaken.
  if (touched != &button.GetGameObject()) return false;
  button.OnPointerClick(engine::PointerEventData{});
  return true;
}

void KeyPress::Update() {
  if (_key == engine::Key::None || !engine::Input::GetKeyDown(_key)) return;
  engine::Button* button = GetComponent<engine::Button>();
  // A press that opened a screen is not that screen's key as well.
  if (button && PressLikeAFinger(*button)) engine::Input::TakeKeyDown(_key);
}

void KeyPress::Reflect(engine::Reflector& r) { r.Field("_key", _key); }

}  // namespace game
