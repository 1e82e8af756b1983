/*
 * Opens the pause panel if one exists and reports whether it actually shows.
 */
#include "app/BattleHold.h"

#include "game/ui/PauseMenu.h"

namespace app {

bool HoldForThePlayer(engine::World& world) {
  game::PauseMenu* pause = world.FindObjectOfType<game::PauseMenu>();
  if (!pause) return false;
  pause->Open();
  return pause->IsShown();
}

}  // namespace app
