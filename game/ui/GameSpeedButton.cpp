#include "game/ui/GameSpeedButton.h"

#include <string>

#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"

namespace game {

int32_t GameSpeedButton::ChosenSpeed() {
  // Anything but ×2 in the file (edited by hand, or damaged) plays at ×1.
  return engine::SettingsStore::GetInt(GAME_SPEED_KEY, NORMAL_SPEED) == FAST_SPEED ? FAST_SPEED : NORMAL_SPEED;
}

void GameSpeedButton::Toggle() {
  _speed = _speed == FAST_SPEED ? NORMAL_SPEED : FAST_SPEED;
  engine::SettingsStore::SetInt(GAME_SPEED_KEY, _speed);
  ShowSpeed();
}

void GameSpeedButton::Awake() {
  if (engine::Button* button = GetComponent<engine::Button>()) {
    button->onClick.AddListener(*this, [this] { Toggle(); });
  }
  _speed = ChosenSpeed();
  ShowSpeed();
}

// Only a battle in play runs fast: the cards, a pause and the summary are
// read at the pace of the player.
void GameSpeedButton::Update() {
  const GameManager* battle = GameManager::Instance();
  const bool inPlay = battle && battle->IsGameOnAndNotPaused();
  engine::Time::SetPlaySpeed(inPlay ? _speed : NORMAL_SPEED);
}

void GameSpeedButton::OnDisable() { engine::Time::SetPlaySpeed(NORMAL_SPEED); }

void GameSpeedButton::ShowSpeed() const {
  if (engine::Text* label = _label.Get()) label->SetText("\u00d7" + std::to_string(_speed));
  if (engine::GameObject* fast = _fastLook.Get()) fast->SetActive(_speed == FAST_SPEED);
}

void GameSpeedButton::Reflect(engine::Reflector& r) {
  r.Field("_label", _label);
  r.Field("_fastLook", _fastLook);
}

}  // namespace game
