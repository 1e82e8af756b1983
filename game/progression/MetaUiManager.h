#pragma once

#include "engine/core/Engine.h"

namespace game {

class MoneyPanelController;

// Gives the main menu's other objects its money panel. It lives and dies
// with each main menu: a fresh menu's manager replaces the one that left.
class MetaUiManager final : public engine::Component {
  ENGINE_COMPONENT(MetaUiManager)

 public:
  static MetaUiManager* Instance();

  game::MoneyPanelController* MoneyPanelController() const { return _moneyPanelController.Get(); }

  // True when this object is the instance; a duplicate destroys its object.
  bool CreateInstance();

  void Awake() override { CreateInstance(); }
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Ref<game::MoneyPanelController> _moneyPanelController;
};

}  // namespace game
