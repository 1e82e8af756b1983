#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/Reflect.h"
#include "engine/core/Template.h"

namespace engine {
class ParticleSystem;
}

namespace game {

// What an upgrade module changes. Special counts towards each kind's own
// extra (a second gun, a wider blast); it stands apart at 255.
enum class StratagemUpgradeType : int32_t {
  ModifyAttackRate = 0,
  ModifiesAreaOfEffect = 1,
  PiercingBullets = 2,
  DoubleDamage = 3,
  ModifyDamage = 4,
  ModifyCooldown = 5,
  ModifyInventoryCount = 6,
  ModifyHealth = 7,
  ModifySlowingEffect = 8,
  ModifyParticleSystem = 9,
  Special = 255,
};

// How a module's operand meets the running value.
enum class StratagemIntegralAdditionType : int32_t { Add = 0, Multiply = 1, Subtract = 2, Divide = 3 };

// One upgrade module of a level step, as the designer wrote it.
class StratagemUpgradeModel {
 public:
  StratagemUpgradeModel() = default;
  StratagemUpgradeModel(StratagemUpgradeType type, StratagemIntegralAdditionType integralAdditionType,
                        float upgradeValue, std::string description = {});

  StratagemUpgradeType Type() const { return _type; }
  // The key of the level-up card's text for this step in the string table.
  const std::string& Description() const { return _description; }
  StratagemIntegralAdditionType IntegralAdditionType() const { return _integralAdditionType; }
  float IntegralUpgradeValue() const { return _upgradeVale; }
  // Carried for the designers; the game does not use them.
  const engine::ParticleSystem* ParticleSystem() const { return _particleSystem.Get(); }
  const glm::vec4& Color() const { return _color; }

  void Reflect(engine::Reflector& r);

 private:
  StratagemUpgradeType _type = StratagemUpgradeType::ModifyAttackRate;
  std::string _description;
  StratagemIntegralAdditionType _integralAdditionType = StratagemIntegralAdditionType::Add;
  float _upgradeVale = 0;
  engine::Template<engine::ParticleSystem> _particleSystem;
  glm::vec4 _color{1};
};

}  // namespace game

template <>
struct engine::EnumNames<game::StratagemUpgradeType> {
  static constexpr auto names = engine::SparseEnumNames<256>({{0, "ModifyAttackRate"},
                                                              {1, "ModifiesAreaOfEffect"},
                                                              {2, "PiercingBullets"},
                                                              {3, "DoubleDamage"},
                                                              {4, "ModifyDamage"},
                                                              {5, "ModifyCooldown"},
                                                              {6, "ModifyInventoryCount"},
                                                              {7, "ModifyHealth"},
                                                              {8, "ModifySlowingEffect"},
                                                              {9, "ModifyParticleSystem"},
                                                              {255, "Special"}});
};

template <>
struct engine::EnumNames<game::StratagemIntegralAdditionType> {
  static constexpr std::string_view names[] = {"Add", "Multiply", "Subtract", "Divide"};
};
