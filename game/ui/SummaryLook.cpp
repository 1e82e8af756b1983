/*
 * Colours the summary by its result and fills in the lines about the next battle and the bank. All
 * of it happens in OnEnable, from the controller's IsWin() and the saved player data, so the
 * result must be stored before this object is enabled.
 */
#include "game/ui/SummaryLook.h"

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/ui/SummaryScreenController.h"

namespace game {

// The summary is shown after the battle's end has saved the level and the money.
void SummaryLook::OnEnable() {
  const SummaryScreenController* summary = _summary.Get();
  if (!summary) return;
  // ShowSummaryScreen() stores the result before it activates its object, so a look enabled by
  // that activation reads this battle's result, not the last one's.
  const bool win = summary->IsWin();
  if (engine::Image* header = _header.Get()) header->SetColor(win ? _winHeaderColor : _loseHeaderColor);
  if (engine::Image* backdrop = _backdrop.Get()) backdrop->SetColor(win ? _winBackdropColor : _loseBackdropColor);
  const std::string level = std::to_string(PlayerPrefsManager::CurrentLevel());
  // Both keys receive the same saved level; only the wording depends on the result.
  if (engine::Text* next = _next.Get()) next->SetKey(win ? "SummaryNextLevel" : "SummaryTryAgain", {{"level", level}});
  if (engine::Text* bank = _bank.Get()) {
    bank->SetKey("SummaryBank", {{"money", std::to_string(PlayerPrefsManager::CurrentMoney())}});
  }
}

void SummaryLook::Reflect(engine::Reflector& r) {
  r.Field("_summary", _summary);
  r.Field("_header", _header);
  r.Field("_backdrop", _backdrop);
  r.Field("_next", _next);
  r.Field("_bank", _bank);
  r.Field("_winHeaderColor", _winHeaderColor);
  r.Field("_loseHeaderColor", _loseHeaderColor);
  r.Field("_winBackdropColor", _winBackdropColor);
  r.Field("_loseBackdropColor", _loseBackdropColor);
}

}  // namespace game
