#pragma once

#include "engine/core/Engine.h"

namespace engine {
class Text;
}

namespace game {

// The main menu's money: the saved amount as a plain number.
class MoneyPanelController final : public engine::Component {
  ENGINE_COMPONENT(MoneyPanelController)

 public:
  void UpdateMoneyAmount();

  void Start() override { UpdateMoneyAmount(); }
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<engine::Text> _moneyAmountText;
};

}  // namespace game
