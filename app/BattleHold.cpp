#include "app/BattleHold.h"

#include <algorithm>

#include "game/flow/GameManager.h"

namespace app {

bool BattleHold::Hold() {
  game::GameManager* battle = game::GameManager::Instance();
  if (!battle || battle->CurrGameMode() != game::GameMode::gameIsOn) return false;
  battle->PauseGame(true);
  holding_ = true;
  return true;
}

void BattleHold::ProcessInput(const std::vector<engine::InputEvent>& events) {
  if (!holding_) return;
  const bool lifted = std::any_of(events.begin(), events.end(), [](const engine::InputEvent& event) {
    return event.type == engine::InputEventType::PointerUp || event.type == engine::InputEventType::KeyUp;
  });
  if (!lifted) return;
  holding_ = false;
  game::GameManager* battle = game::GameManager::Instance();
  if (battle && battle->CurrGameMode() == game::GameMode::gameIsPaused) battle->PauseGame(false);
}

}  // namespace app
