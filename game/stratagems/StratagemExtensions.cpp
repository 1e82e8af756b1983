/*
 * Turns upgrade modules into final stat values, keeping no state between calls.
 * GetStratagemUpgradeModelCollection flattens the level steps into one list of pointers, which the
 * other functions then read. Stats with a single module type go through FoldModulesOfType, while
 * damage has a loop of its own; both leave the arithmetic of one module to
 * CombineBaseAndAdditionalValue.
 */
#include "game/stratagems/StratagemExtensions.h"

#include <algorithm>
#include <stdexcept>

#include "game/stratagems/StratagemUpgradeCollection.h"

namespace game::StratagemExtensions {
namespace {

// Modules of other types are passed over, so a list without a match returns baseValue unchanged.
float FoldModulesOfType(Modules upgrades, StratagemUpgradeType type, float baseValue) {
  float value = baseValue;
  for (const StratagemUpgradeModel* module : upgrades) {
    if (module->Type() == type)
      value = CombineBaseAndAdditionalValue(module->IntegralAdditionType(), value, module->IntegralUpgradeValue());
  }
  return value;
}

}  // namespace

// Both damage types share one pass because they must interleave in list order: ModifyDamage Add 5,
// then DoubleDamage, takes 10 to 15 to 30. Doubling in a separate first pass would give 25.
float CalculateTotalDamage(Modules upgrades, float baseDamage) {
  float value = baseDamage;
  for (const StratagemUpgradeModel* module : upgrades) {
    if (module->Type() == StratagemUpgradeType::DoubleDamage) {
      value = value + value;  // whatever operation the designer left on it
    } else if (module->Type() == StratagemUpgradeType::ModifyDamage) {
      value = CombineBaseAndAdditionalValue(module->IntegralAdditionType(), value, module->IntegralUpgradeValue());
    }
  }
  return value;
}

float CalculateTotalCooldown(Modules upgrades, float baseCooldown) {
  return FoldModulesOfType(upgrades, StratagemUpgradeType::ModifyCooldown, baseCooldown);
}

float CalculateAttackRate(Modules upgrades, float baseAttackRate) {
  return FoldModulesOfType(upgrades, StratagemUpgradeType::ModifyAttackRate, baseAttackRate);
}

float CalculateTotalNumberOfObjects(Modules upgrades, float baseNumberOfObjects) {
  return FoldModulesOfType(upgrades, StratagemUpgradeType::ModifyInventoryCount, baseNumberOfObjects);
}

float CalculateTotalAreaOfEffect(Modules upgrades, float baseAreaOfEffect) {
  return FoldModulesOfType(upgrades, StratagemUpgradeType::ModifiesAreaOfEffect, baseAreaOfEffect);
}

float CalculateTotalHealth(Modules upgrades, float baseHealth) {
  return FoldModulesOfType(upgrades, StratagemUpgradeType::ModifyHealth, baseHealth);
}

float CalculateTotalSlowingEffect(Modules upgrades, float baseSlowingEffect) {
  return FoldModulesOfType(upgrades, StratagemUpgradeType::ModifySlowingEffect, baseSlowingEffect);
}

float CombineBaseAndAdditionalValue(StratagemIntegralAdditionType additionType, float baseValue,
                                    float additionalValue) {
  // The running value is the left operand, which matters for two of the cases: 10 with Subtract 4
  // gives 6, and 10 with Divide 4 gives 2.5.
  switch (additionType) {
    case StratagemIntegralAdditionType::Add:
      return baseValue + additionalValue;
    case StratagemIntegralAdditionType::Multiply:
      return baseValue * additionalValue;
    case StratagemIntegralAdditionType::Subtract:
      return baseValue - additionalValue;
    case StratagemIntegralAdditionType::Divide:
      return baseValue / additionalValue;
  }
  // Reached only by a value outside the four enumerators, as the switch has no default.
  throw std::invalid_argument("Type not supported!");
}

// Counts modules and ignores their operation and value, so a Special carrying 5 still adds 1.
int32_t TotalSpecialUpgrades(Modules upgrades) {
  return static_cast<int32_t>(std::ranges::count_if(
      upgrades, [](const StratagemUpgradeModel* module) { return module->Type() == StratagemUpgradeType::Special; }));
}

std::vector<const StratagemUpgradeModel*> GetStratagemUpgradeModelCollection(
    std::span<const StratagemUpgradeCollection> upgradeCollections) {
  std::vector<const StratagemUpgradeModel*> modules;
  // Both loops go by reference because the result points into the collections themselves: they
  // must outlive it, and their lists must not grow meanwhile. [A, B] and [C] come out as A, B, C.
  for (const StratagemUpgradeCollection& collection : upgradeCollections)
    for (const StratagemUpgradeModel& module : collection.UpgradeList) modules.push_back(&module);
  return modules;
}

}  // namespace game::StratagemExtensions
