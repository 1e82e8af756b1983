/*
 * Writes the saved money into its label as a plain number; nothing here watches for changes, so
 * code that spends money must call UpdateMoneyAmount again.
 */
#include "game/progression/MoneyPanelController.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"

namespace game {

void MoneyPanelController::UpdateMoneyAmount() {
  if (engine::Text* text = _moneyAmountText.Get()) text->SetText(std::to_string(PlayerPrefsManager::CurrentMoney()));
}

void MoneyPanelController::Reflect(engine::Reflector& r) { r.Field("_moneyAmountText", _moneyAmountText); }

}  // namespace game
