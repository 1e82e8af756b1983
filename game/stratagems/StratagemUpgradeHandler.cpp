/*
 * Answers which upgrade modules a stratagem has at a given level. Awake collects the upgrade
 * tables from the skills list, so queries before it find nothing. Every query goes through
 * FirstSteps, which picks the table by type and cuts it to the steps reached.
 */
#include "game/stratagems/StratagemUpgradeHandler.h"

#include <algorithm>
#include <span>

#include "game/stratagems/SkillsListSO.h"
#include "game/stratagems/StratagemExtensions.h"
#include "game/stratagems/StratagemUpgradeListObject.h"

namespace game {
StratagemUpgradeHandler* StratagemUpgradeHandler::Instance() { return engine::Living<StratagemUpgradeHandler>().Get(); }

void StratagemUpgradeHandler::Awake() {
  engine::Living<StratagemUpgradeHandler>().Reset(this);
  // Keeps a repeated Awake from listing the tables twice.
  _upgrades.clear();
  if (const SkillsListSO* skills = _skillsList.Get()) {
    for (const engine::Template<Skill>& skill : skills->Skills())
      _upgrades.push_back(skill ? skill->upgrades : engine::Asset<StratagemUpgradeListObject>());
  }
}

std::optional<std::span<const StratagemUpgradeCollection>> StratagemUpgradeHandler::FirstSteps(
    StratagemType type, int32_t upgradeLevel) const {
  // Also keeps a negative level from the cast to size_t below, where it would turn huge and select
  // every step.
  if (upgradeLevel <= 0) return std::nullopt;
  auto table = std::ranges::find_if(_upgrades, [type](const engine::Asset<StratagemUpgradeListObject>& upgrades) {
    return upgrades && upgrades->Type() == type;
  });
  if (table == _upgrades.end()) return std::nullopt;
  std::span<const StratagemUpgradeCollection> steps = (*table)->Upgrades();
  // first() must not be asked for more steps than exist: with 5 steps, level 3 gives three and
  // level 9 gives all five.
  return steps.first(std::min(steps.size(), static_cast<size_t>(upgradeLevel)));
}

UpgradeModels StratagemUpgradeHandler::GetStratagemUpgrades(StratagemType type, int32_t upgradeLevel) const {
  const auto steps = FirstSteps(type, upgradeLevel);
  if (!steps) return std::nullopt;
  return StratagemExtensions::GetStratagemUpgradeModelCollection(*steps);
}

const StratagemUpgradeModel* StratagemUpgradeHandler::LastStratagemUpgrade(StratagemType type,
                                                                           int32_t upgradeLevel) const {
  const auto steps = FirstSteps(type, upgradeLevel);
  if (!steps) return nullptr;
  // Steps may be empty, so the search walks back to the last one with a module: [A, B], [C], [] at
  // level 3 gives C.
  for (auto step = steps->rbegin(); step != steps->rend(); ++step) {
    if (!step->UpgradeList.empty()) return &step->UpgradeList.back();
  }
  return nullptr;
}

bool StratagemUpgradeHandler::TryGetStratagemUpgrades(StratagemType type, int32_t upgradeLevel,
                                                      UpgradeModels& models) const {
  // Overwrites models even on failure, leaving it empty.
  models = GetStratagemUpgrades(type, upgradeLevel);
  return models.has_value();
}

void StratagemUpgradeHandler::Reflect(engine::Reflector& r) { r.Field("_skillsList", _skillsList); }

}  // namespace game
