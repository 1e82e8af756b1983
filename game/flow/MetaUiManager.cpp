/*
 * Shares one living instance through SingletonSlot: CreateInstance claims the slot or destroys a
 * latecomer's object, and Instance gives nullptr while nobody holds it.
 */
#include "game/flow/MetaUiManager.h"

#include "game/flow/SingletonSlot.h"
#include "game/ui/MoneyPanelController.h"

namespace game {

MetaUiManager* MetaUiManager::Instance() { return SingletonSlot<MetaUiManager>::Instance(); }

bool MetaUiManager::CreateInstance() { return SingletonSlot<MetaUiManager>::Claim(*this); }

void MetaUiManager::Reflect(engine::Reflector& r) { r.Field("_moneyPanelController", _moneyPanelController); }

}  // namespace game
