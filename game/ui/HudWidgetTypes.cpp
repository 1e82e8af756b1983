/*
 * Registers the HUD's small component types with the shared type registry in a single call, which
 * has to come before anything looks one of them up there.
 */
#include "game/ui/HudWidgetTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/media/Camera.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/CallWaveEarlyButton.h"
#include "game/ui/DebuggingButtons.h"
#include "game/ui/FpsCounter.h"
#include "game/ui/GameSpeedButton.h"
#include "game/ui/NavigationArrowController.h"
#include "game/ui/NavigationPanelController.h"
#include "game/ui/ScaleButton.h"
#include "game/ui/WavePreview.h"

namespace game {

// Button and Text, for instance, are only forward-declared in the widgets' headers, so their own
// headers are included here.
void RegisterHudWidgetTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Instance();
  types.RegisterComponent<GameSpeedButton>();
  types.RegisterComponent<CallWaveEarlyButton>();
  types.RegisterComponent<WavePreview>();
  types.RegisterComponent<NavigationPanelController>();
  types.RegisterComponent<NavigationArrowController>();
  types.RegisterComponent<ScaleButton>();
  types.RegisterComponent<FpsCounter>();
  types.RegisterComponent<DebuggingButtons>();
}

}  // namespace game
