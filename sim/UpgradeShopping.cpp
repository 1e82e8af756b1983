/*
 * Works out the single object to touch next on the way to buying the next upgrade, from the live
 * screen, the saved index and the saved money. It keeps no state: asked again after each touch, it
 * moves on from the node's button to the buy button once the pop-up shows that node.
 */
#include "sim/UpgradeShopping.h"

#include "engine/ui/Button.h"
#include "game/common/PlayerPrefsManager.h"
#include "game/progression/MetaUpgradeScreenManager.h"
#include "game/progression/UpgradeNodeController.h"
#include "game/progression/UpgradeNodePopupController.h"

namespace sim {
namespace {

const engine::GameObject* ButtonNamed(const engine::GameObject& root, std::string_view name) {
  for (const engine::Button* button : root.GetComponentsInChildren<engine::Button>()) {
    if (button->GetGameObject().Name() == name && button->IsInteractable()) return &button->GetGameObject();
  }
  return nullptr;
}

}  // namespace

const engine::GameObject* UpgradeToBuy() {
  const game::MetaUpgradeScreenManager* screen = game::MetaUpgradeScreenManager::Instance();
  if (!screen) return nullptr;
  const auto& nodes = screen->UpgradeNodeControllers();
  // A saved index of -1 gives node 0; with 5 nodes, an index of 4 gives 5, past the end, so
  // nothing is left to buy.
  const int32_t next = game::PlayerPrefsManager::MetaUpgradeIndex() + 1;
  if (next < 0 || next >= static_cast<int32_t>(nodes.size())) return nullptr;
  const game::UpgradeNodeController* node = nodes[static_cast<size_t>(next)].Get();
  if (!node || game::PlayerPrefsManager::CurrentMoney() < node->GetUpgradeNodeData().Price) return nullptr;
  const game::UpgradeNodePopupController* popup = screen->UpgradeNodePopupController();
  // A pop-up open on another node does not count: its buy button would be for the wrong upgrade.
  if (popup && popup->GetGameObject().ActiveInHierarchy() && popup->GetUpgradeNodeData().ID == next) {
    return ButtonNamed(popup->GetGameObject(), "BuyButton");
  }
  const engine::Button* open = node->GetGameObject().GetComponentInChildren<engine::Button>();
  return open ? &open->GetGameObject() : nullptr;
}

}  // namespace sim
