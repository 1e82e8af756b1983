#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Engine.h"
#include "game/player/GunMount.h"
#include "game/stratagems/EntityQueue.h"
#include "game/stratagems/TurretSkill.h"

namespace game {

class Gun;

// A sentry: a gun on a tripod that the soldier calls down in front of him.
// It fires at the nearest creature in its range through one gun, two from
// the first Special upgrade and four from the second. Both sentry
// stratagems are this kind; their templates tell them apart.
class Turret final : public TurretSkill, public GunMount {
  ENGINE_COMPONENT(Turret)

 public:
  static constexpr size_t GUN_COUNT = 4;
  // Staggered, so the guns do not fire in step.
  static constexpr std::array<float, GUN_COUNT> GUN_START_DELAYS = {0, 0.15f, 0.07f, 0.22f};
  // A radius above this opens the range volume to its full size.
  static constexpr float FULL_RANGE_RADIUS = 14.9f;

  // The placed sentries of both colours, oldest first.
  static EntityQueue<Turret>& Entities();

  Turret() : TurretSkill(Landing::ClearOfTheTower) {}

  glm::vec3 LookDirection() const override { return TurretSkill::LookDirection(); }
  Gun* GetGun(size_t index) const { return _guns.at(index).Get(); }

  // In the guided first battle, the tutorial waits for the first sentry.
  void OnSkillDeployed() override;
  // Barrels and guns by CurrSpecial: 0 one, 1 two, 2 or more four.
  void UpdateUpgradeVisuals() override;
  void MakeRoom() override;
  void Reflect(engine::Reflector& r) override;

 private:
  void DestroyEntityIfAtLimit() override;
  void JoinEntities() override;
  void OnTargetChosen(const Enemy* target) override;

  std::array<engine::Ref<Gun>, GUN_COUNT> _guns;
  engine::Ref<engine::GameObject> _turretBarrelOne;
  engine::Ref<engine::GameObject> _turretBarrelTwo;
  engine::Ref<engine::GameObject> _turretBarrelMultiple;
};

}  // namespace game
