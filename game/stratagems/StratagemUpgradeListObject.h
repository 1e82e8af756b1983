#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "game/stratagems/StratagemType.h"
#include "game/stratagems/StratagemUpgradeCollection.h"

namespace game {

// One stratagem's upgrade table: element i is the step from level i + 1 to
// level i + 2 (a stratagem is first taken at level 1).
class StratagemUpgradeListObject final : public engine::DataAsset {
  ENGINE_ASSET(StratagemUpgradeListObject)

 public:
  StratagemUpgradeListObject() = default;
  StratagemUpgradeListObject(StratagemType type, std::vector<StratagemUpgradeCollection> upgrades);

  StratagemType Type() const { return _type; }
  const std::vector<StratagemUpgradeCollection>& Upgrades() const { return _upgrades; }

  void Reflect(engine::Reflector& r) override;

 private:
  StratagemType _type = StratagemType::None;
  std::vector<StratagemUpgradeCollection> _upgrades;
};

}  // namespace game
