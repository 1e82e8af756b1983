#pragma once

namespace engine {
class GameObject;
}

namespace sim {

// On the main menu's upgrade track: what to touch to buy the node on sale
// when the saved money covers its price, first the node (its pop-up opens),
// then the pop-up's buy button; nullptr when there is nothing to buy.
const engine::GameObject* UpgradeToBuy();

}  // namespace sim
