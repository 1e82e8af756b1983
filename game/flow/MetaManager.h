#pragma once

#include "engine/core/Engine.h"

namespace game {

class MetaUpgradeListSO;

// The main menu's lasting singleton. The first one made is kept through
// every scene load and carries the meta-upgrade catalogue into the battles;
// each later main menu brings a duplicate that reports the menu once more
// and goes. While the tutorial is still to be played the menu never stays.
class MetaManager final : public engine::Component {
  ENGINE_COMPONENT(MetaManager)

 public:

  // The surviving instance, or nullptr.
  static MetaManager* Instance();
  // Loads the consent scene, where every start of the game begins.
  static void LoadVarnokTamborScene();

  const game::MetaUpgradeListSO* MetaUpgradeListSO() const { return _metaUpgradeSO.Get(); }

  // True when this object is the instance; a duplicate destroys its object.
  bool CreateInstance();

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  engine::Asset<game::MetaUpgradeListSO> _metaUpgradeSO;
};

}  // namespace game
