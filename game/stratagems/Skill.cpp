/*
 * Derives a stratagem copy's current stats from its base stats and the upgrade modules its level
 * has reached. Init sets the level, copies the base values, fetches the modules and lets the
 * subclass refresh the stats it uses; an upgrade event later repeats the fetch and refresh one
 * level higher. The Update methods share _upgradeModelArray and leave their stat alone while it is
 * empty.
 */
#include "game/stratagems/Skill.h"

#include <cmath>
#include <limits>

#include "engine/media/Sprite.h"
#include "game/stratagems/SkillIcon.h"
#include "game/stratagems/StratagemExtensions.h"
#include "game/stratagems/StratagemManager.h"
#include "game/stratagems/StratagemUpgradeHandler.h"
#include "game/stratagems/StratagemUpgradeListObject.h"

namespace game {
namespace {

// Counts and hit points are whole: truncated toward zero, and kept inside
// the integer range when a designer's division by zero runs away.
int32_t TruncateToWhole(float value) {
  // NaN fails both range tests below, and casting it to an integer is undefined.
  if (std::isnan(value)) return 0;
  constexpr float kLowest = static_cast<float>(std::numeric_limits<int32_t>::min());
  constexpr float kHighest = 2147483520.0f;  // the largest float below 2^31
  if (value <= kLowest) return std::numeric_limits<int32_t>::min();
  // Casting a float beyond the integer range is undefined as well, so 3e9 comes back as
  // 2147483520.
  if (value >= kHighest) return static_cast<int32_t>(kHighest);
  return static_cast<int32_t>(value);
}

// The modules of the first `steps` level steps of this stratagem's table.
UpgradeModels UpgradesForSteps(StratagemType type, int32_t steps) {
  const StratagemUpgradeHandler* handler = StratagemUpgradeHandler::Instance();
  // Without a handler the result is empty, which callers treat as no modules in force.
  return handler ? handler->GetStratagemUpgrades(type, steps) : std::nullopt;
}

}  // namespace

int32_t Skill::MaxUpgrades() const { return upgrades ? static_cast<int32_t>(upgrades->Upgrades().size()) : 0; }

void Skill::Init() {
  const StratagemManager* manager = StratagemManager::Instance();
  const int32_t level = manager ? manager->GetSkillLevel(stratagemType) : 0;
  _upgradeModelArray.reset();
  _currLevel = level;
  // The base values go in first because a subclass refreshes just some stats; the others must
  // already hold something valid.
  _currDeploymentTime = baseDeploymentTime;
  CurrCooldownTime = baseCooldownTime;
  CurrInventoryCount = baseInventoryCount;
  CurrAttackRate = baseAttackRate;
  CurrDamage = baseDamage;
  CurrRadius = baseRadius;
  CurrHealth = baseHealth;
  // Level 1 is the base, so the steps are one fewer than the level: level 3 takes the modules of 2
  // steps.
  _upgradeModelArray = UpgradesForSteps(stratagemType, level - 1);
  if (_upgradeModelArray) UpdateUsedUpgrades();
  StratagemManager::OnSkillUpgraded().AddListener(
      *this, [this](StratagemType upgradedType) { OnSkillUpgradedHandler(upgradedType); });
}

void Skill::OnDeploymentInterrupted() { engine::Destroy(GetGameObject()); }

void Skill::OnSkillDeployed() { UpdateCooldownTime(); }

void Skill::OnSkillUpgradedHandler(StratagemType upgradedType) {
  // The event reaches copies of other kinds too, and those must not gain a level.
  if (upgradedType != stratagemType) return;
  _upgradeModelArray.reset();
  const int32_t oldLevel = _currLevel;
  _currLevel = oldLevel + 1;
  // Always from the base over every step reached, never from the last result.
  _upgradeModelArray = UpgradesForSteps(stratagemType, oldLevel);
  UpdateUsedUpgrades();
}


void Skill::UpdateCooldownTime() {
  // Starts from baseCooldownTime, not the current value, so calling this again does not compound
  // the upgrades.
  if (_upgradeModelArray)
    CurrCooldownTime = StratagemExtensions::CalculateTotalCooldown(*_upgradeModelArray, baseCooldownTime);
}

void Skill::UpdateInventoryCount() {
  if (_upgradeModelArray) {
    // The fraction is dropped, not rounded: a computed 2.9 objects gives 2.
    CurrInventoryCount = TruncateToWhole(StratagemExtensions::CalculateTotalNumberOfObjects(
        *_upgradeModelArray, static_cast<float>(baseInventoryCount)));
  }
}

void Skill::UpdateAttackRate() {
  if (_upgradeModelArray)
    CurrAttackRate = StratagemExtensions::CalculateAttackRate(*_upgradeModelArray, baseAttackRate);
}

void Skill::UpdateDamage() {
  if (_upgradeModelArray) CurrDamage = StratagemExtensions::CalculateTotalDamage(*_upgradeModelArray, baseDamage);
}

void Skill::UpdateRadius() {
  if (_upgradeModelArray)
    CurrRadius = StratagemExtensions::CalculateTotalAreaOfEffect(*_upgradeModelArray, baseRadius);
}

void Skill::UpdateHealth() {
  if (_upgradeModelArray) {
    CurrHealth = TruncateToWhole(
        StratagemExtensions::CalculateTotalHealth(*_upgradeModelArray, static_cast<float>(baseHealth)));
  }
}

void Skill::UpdateSpecial() {
  // Special has no base stat; its total comes from the modules alone.
  if (_upgradeModelArray) CurrSpecial = StratagemExtensions::TotalSpecialUpgrades(*_upgradeModelArray);
}

void Skill::Reflect(engine::Reflector& r) {
  // Designer data only: the current stats are left out because Init derives them for each copy.
  r.Field("stratagemType", stratagemType);
  r.Field("title", title);
  r.Field("description", description);
  r.Field("baseDeploymentTime", baseDeploymentTime);
  r.Field("baseCooldownTime", baseCooldownTime);
  r.Field("baseInventoryCount", baseInventoryCount);
  r.Field("baseAttackRate", baseAttackRate);
  r.Field("baseDamage", baseDamage);
  r.Field("baseRadius", baseRadius);
  r.Field("baseHealth", baseHealth);
  r.Field("skillPrefab", skillPrefab);
  r.Field("skillIcon", skillIcon);
  r.Field("upgrades", upgrades);
  r.Field("_skillColor", _skillColor);
  r.Field("_skillIconSprite", _skillIconSprite);
}

}  // namespace game
