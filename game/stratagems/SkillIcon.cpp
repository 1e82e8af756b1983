/*
 * Binds the icon's stratagem type, canvas group and flash image to their reflected field names.
 */
#include "game/stratagems/SkillIcon.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

void SkillIcon::Reflect(engine::Reflector& r) {
  r.Field("_stratagemType", _stratagemType);
  r.Field("_canvasGroup", _canvasGroup);
  r.Field("_flashImage", _flashImage);
}

}  // namespace game
