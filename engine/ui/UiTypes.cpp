/*
 * Enters the UI's component types, then its two asset types, in the one registry shared through
 * TypeRegistry::Instance.
 */
#include "engine/ui/UiTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/Font.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine {

// A new UI component needs its header above and a line here. Sprite and Font are data that
// components refer to, as Text does with its font, so they go through RegisterAsset instead.
void RegisterUiTypes() {
  TypeRegistry& registry = TypeRegistry::Instance();
  registry.RegisterComponent<Canvas>();
  registry.RegisterComponent<RectTransform>();
  registry.RegisterComponent<CanvasGroup>();
  registry.RegisterComponent<RectMask>();
  registry.RegisterComponent<Image>();
  registry.RegisterComponent<Text>();
  registry.RegisterComponent<Button>();
  registry.RegisterComponent<Slider>();
  registry.RegisterComponent<ScrollRect>();
  registry.RegisterComponent<FloatingJoystick>();
  registry.RegisterAsset<Sprite>();
  registry.RegisterAsset<Font>();
}

}  // namespace engine
