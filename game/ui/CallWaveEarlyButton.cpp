/*
 * Offers an early wave while the director allows one, and pays for the seconds skipped. Update
 * polls the director each frame and rewrites the offer only when the seconds left change. A press
 * goes to CallNextWave, which puts the seconds the director returns through the same Bonus formula
 * as the text.
 */
#include "game/ui/CallWaveEarlyButton.h"

#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/defence/TowerDefenseManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/FormatNumber.h"

namespace game {

int32_t CallWaveEarlyButton::Bonus(int32_t secondsSkipped) const {
  if (secondsSkipped <= 0) return 0;
  // At 1.5 a second, 7 skipped seconds come to 10.5 and pay 10.
  return static_cast<int32_t>(std::floor(static_cast<float>(secondsSkipped) * _moneyPerSecondSkipped));
}

void CallWaveEarlyButton::CallNextWave() {
  TowerDefenseManager* director = TowerDefenseManager::Instance();
  GameManager* battle = GameManager::Instance();
  if (!director || !battle || !battle->IsGameOnAndNotPaused()) return;
  // The wave is called first and its result sets the payment, so the money follows the director's
  // own count and not the number last shown.
  battle->AddBonusMoney(Bonus(director->CallNextWaveEarly()));
}

void CallWaveEarlyButton::Awake() {
  engine::GameObject* content = _content.Get();
  engine::Button* button = content ? content->GetComponent<engine::Button>() : nullptr;
  if (button) button->onClick.AddListener(*this, [this] { CallNextWave(); });
  if (content) content->SetActive(false);
}

void CallWaveEarlyButton::Update() {
  const TowerDefenseManager* director = TowerDefenseManager::Instance();
  const bool callable = director && director->CanCallNextWaveEarly();
  SetShown(_content, callable);
  if (!callable || director->SecondsLeft() == _shownSeconds) return;
  _shownSeconds = director->SecondsLeft();
  if (engine::Text* text = _bonusText.Get()) text->SetText("+" + FormatNumber::FormatPrice(Bonus(_shownSeconds)));
}

void CallWaveEarlyButton::Reflect(engine::Reflector& r) {
  r.Field("_content", _content);
  r.Field("_bonusText", _bonusText);
  r.Field("_moneyPerSecondSkipped", _moneyPerSecondSkipped);
}

}  // namespace game
