#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/stratagems/StratagemUpgradeModel.h"

namespace game {

struct StratagemUpgradeCollection;

// Folds the upgrade modules reached so far into one stat. Each stat keeps
// the modules of its own type and applies them from left to right, starting
// from the base, so the designer's order counts: [Add 5, Multiply 2] on 10
// gives 30, the other way round 25.
namespace StratagemExtensions {

using Modules = std::span<const StratagemUpgradeModel* const>;

float CalculateTotalDamage(Modules upgrades, float baseDamage);  // DoubleDamage doubles, ModifyDamage combines
float CalculateTotalCooldown(Modules upgrades, float baseCooldown);
float CalculateAttackRate(Modules upgrades, float baseAttackRate);
float CalculateTotalNumberOfObjects(Modules upgrades, float baseNumberOfObjects);
float CalculateTotalAreaOfEffect(Modules upgrades, float baseAreaOfEffect);
float CalculateTotalHealth(Modules upgrades, float baseHealth);
float CalculateTotalSlowingEffect(Modules upgrades, float baseSlowingEffect);
// Throws std::invalid_argument("Type not supported!") for an unknown operation.
float CombineBaseAndAdditionalValue(StratagemIntegralAdditionType additionType, float baseValue,
                                    float additionalValue);
// How many Special modules are in force; each kind gives them its own meaning.
int32_t TotalSpecialUpgrades(Modules upgrades);
// The modules of the collections, in order.
std::vector<const StratagemUpgradeModel*> GetStratagemUpgradeModelCollection(
    std::span<const StratagemUpgradeCollection> upgradeCollections);

}  // namespace StratagemExtensions
}  // namespace game
