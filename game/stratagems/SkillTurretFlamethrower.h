#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Engine.h"
#include "game/stratagems/EntityQueue.h"
#include "game/stratagems/TurretSkill.h"

namespace engine {
class BoxCollider;
}

namespace game {

class DamageArea;

// The flamethrower sentry: a turret that burns instead of shooting. It turns
// towards the nearest creature in range and plays its "Shooting" animation,
// which lights the flames; the fire damage areas inside them do the hurting.
// Special upgrades lengthen the flame, turn it blue and finally bring a
// double cannon with double flames.
class SkillTurretFlamethrower final : public TurretSkill {
  ENGINE_COMPONENT(SkillTurretFlamethrower)

 public:
  static constexpr size_t FIRE_AREA_COUNT = 3;
  static constexpr float UPGRADED_FLAME_REACH = 2.5f;  // metres beyond baseRadius
  static constexpr float UPGRADED_RANGE_SCALE = 1.05f;
  static constexpr int32_t BLUE_FLAMES_SPECIAL = 2;
  static constexpr int32_t DOUBLE_CANNON_SPECIAL = 3;
  // Damage per round over baseDamage by CurrSpecial 0, 1, 2 and 3 or more:
  // the double cannon burns a little less per area, through twice the flames.
  static constexpr std::array<float, 4> DAMAGE_BONUS = {0, 0, 2, 1};

  // The placed flamethrowers, oldest first.
  static EntityQueue<SkillTurretFlamethrower>& Entities();

  SkillTurretFlamethrower() : TurretSkill(Landing::AlwaysAhead) {}

  DamageArea* GetFireDamageArea(size_t index) const { return _fireDamageAreas.at(index).Get(); }

  // Flames, cannon, flame length and damage by CurrSpecial; every fire area
  // then burns CurrDamage (whole) each CurrAttackRate seconds.
  void UpdateUpgradeVisuals() override;
  void MakeRoom() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void DestroyEntityIfAtLimit() override;
  void JoinEntities() override;
  // The "Shooting" animation alone lights the flames.
  void OnTargetChosen(const Enemy*) override {}

  engine::Ref<engine::BoxCollider> _flamesSingleCollider;
  engine::Ref<engine::GameObject> _flamesNormal;
  engine::Ref<engine::GameObject> _flamesBlue;
  engine::Ref<engine::GameObject> _flamesBlueDouble;
  engine::Ref<engine::GameObject> _cannonSingle;
  engine::Ref<engine::GameObject> _cannonDouble;
  std::array<engine::Ref<DamageArea>, FIRE_AREA_COUNT> _fireDamageAreas;
};

}  // namespace game
