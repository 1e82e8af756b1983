/*
 * Claims the engine's living slot for the menu's manager and finds it there again, so no static
 * pointer is kept here.
 */
#include "game/progression/MetaUiManager.h"

#include "game/progression/MoneyPanelController.h"

namespace game {

MetaUiManager* MetaUiManager::Instance() { return engine::Living<MetaUiManager>().Get(); }

bool MetaUiManager::CreateInstance() { return engine::ClaimLiving(*this); }

void MetaUiManager::Reflect(engine::Reflector& r) { r.Field("_moneyPanelController", _moneyPanelController); }

}  // namespace game
