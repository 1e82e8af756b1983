#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/media/Sprite.h"
#include "game/stratagems/StratagemType.h"

namespace game {

class SkillIcon;
class StratagemUpgradeListObject;
class StratagemUpgradeModel;

// The modules in force for a level, or none at level 1 (base values).
using UpgradeModels = std::optional<std::vector<const StratagemUpgradeModel*>>;

// The base of every stratagem kind. Each stratagem has one template that
// holds the designer's base stats and card texts; every deployment makes a
// fresh copy, which takes the stratagem's level from the manager, derives its
// current stats from the upgrade table and then places itself and acts. A
// placed copy keeps listening for upgrades of its stratagem.
class Skill : public engine::Component {
 public:
  // Designer data of the template; the title and the description are keys
  // of the string table.
  StratagemType stratagemType = StratagemType::None;
  std::string title;
  std::string description;
  float baseDeploymentTime = 0;
  float baseCooldownTime = 0;
  int32_t baseInventoryCount = 0;
  float baseAttackRate = 0;
  float baseDamage = 0;
  float baseRadius = 0;
  int32_t baseHealth = 0;
  engine::Template<engine::GameObject> skillPrefab;
  engine::Template<SkillIcon> skillIcon;
  engine::Asset<StratagemUpgradeListObject> upgrades;

  SkillColor GetSkillColor() const { return _skillColor; }
  const engine::Asset<engine::Sprite>& SkillIconSprite() const { return _skillIconSprite; }
  // The number of level steps in the table; the highest level is this + 1.
  int32_t MaxUpgrades() const;

  int32_t CurrLevel() const { return _currLevel; }
  float CurrDeploymentTime() const { return _currDeploymentTime; }
  float CurrCooldownTime = 0;
  int32_t CurrInventoryCount = 0;
  float CurrAttackRate = 0;
  float CurrDamage = 0;
  float CurrRadius = 0;
  int32_t CurrHealth = 0;
  int32_t CurrSpecial = 0;

  // Called once on a fresh copy by the stratagem manager, before StartDeployment.
  virtual void Init();
  virtual void StartDeployment() {}
  // The base destroys this copy's object.
  virtual void OnDeploymentInterrupted();
  // The base refreshes the cooldown.
  virtual void OnSkillDeployed();
  // Runs for every live copy whenever any stratagem is upgraded.
  virtual void OnSkillUpgradedHandler(StratagemType upgradedType);

  // Each refreshes its stat from the modules in force; with none, the stat
  // keeps its value.
  virtual void UpdateCooldownTime();
  virtual void UpdateInventoryCount();
  virtual void UpdateAttackRate();
  virtual void UpdateDamage();
  virtual void UpdateRadius();
  virtual void UpdateHealth();
  virtual void UpdateSpecial();

  // Subclasses call this first from their own Reflect.
  void Reflect(engine::Reflector& r) override;

 protected:
  // Refreshes the stats this kind uses, in its own order.
  virtual void UpdateUsedUpgrades() = 0;
  void SetCurrLevel(int32_t level) { _currLevel = level; }

  UpgradeModels _upgradeModelArray;

 private:
  SkillColor _skillColor = SkillColor::Green;
  engine::Asset<engine::Sprite> _skillIconSprite;
  int32_t _currLevel = 0;
  float _currDeploymentTime = 0;
};

}  // namespace game
