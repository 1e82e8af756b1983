#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Engine.h"
#include "game/stratagems/Skill.h"
#include "game/stratagems/StratagemType.h"

namespace game {

class SkillsListSO;
class StratagemUpgradeListObject;
class StratagemUpgradeModel;
struct StratagemUpgradeCollection;

// Finds a stratagem's upgrade table and cuts it to a level. It collects the
// tables of the battle's skills when it wakes; the levels themselves live in
// the stratagem manager.
class StratagemUpgradeHandler final : public engine::Component {
  ENGINE_COMPONENT(StratagemUpgradeHandler)

 public:
  // The latest handler to wake; nullptr once its object is gone.
  static StratagemUpgradeHandler* Instance();

  // The modules of the first `upgradeLevel` steps of the type's table, in
  // order; none for a level of 0 or less, or for a type without a table.
  UpgradeModels GetStratagemUpgrades(StratagemType type, int32_t upgradeLevel) const;
  // False when the lookup above gives none.
  bool TryGetStratagemUpgrades(StratagemType type, int32_t upgradeLevel, UpgradeModels& models) const;
  // The last of those modules, without listing them; nullptr when there is none.
  const StratagemUpgradeModel* LastStratagemUpgrade(StratagemType type, int32_t upgradeLevel) const;
  // One table per skill template, in skills-list order.
  const std::vector<engine::Asset<StratagemUpgradeListObject>>& Upgrades() const { return _upgrades; }

  void Awake() override;
  void Reflect(engine::Reflector& r) override;

 private:
  // The first `upgradeLevel` steps of the type's table.
  std::optional<std::span<const StratagemUpgradeCollection>> FirstSteps(StratagemType type,
                                                                         int32_t upgradeLevel) const;

  engine::Asset<SkillsListSO> _skillsList;
  std::vector<engine::Asset<StratagemUpgradeListObject>> _upgrades;
};

}  // namespace game
