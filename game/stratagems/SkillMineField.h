#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Engine.h"
#include "game/stratagems/Skill.h"

namespace game {

class StratagemMine;

// Throws four mines from the soldier's feet, one along each world axis.
// There is no limit to the mines lying about: every deployment adds four.
// The minefield stays after the throw and passes later upgrades on to the
// four mines it threw.
class SkillMineField final : public Skill {
  ENGINE_COMPONENT(SkillMineField)

 public:
  static constexpr std::array<glm::vec3, 4> THROW_DIRECTIONS{
      glm::vec3(0, 0, 1), glm::vec3(1, 0, 0), glm::vec3(0, 0, -1), glm::vec3(-1, 0, 0)};

  void OnSkillDeployed() override;
  void OnSkillUpgradedHandler(StratagemType upgradedType) override;
  void ThrowMines();

  // The mines of the last throw (empty before the first); an entry reads as
  // empty once its mine is used up.
  const std::vector<engine::Ref<StratagemMine>>& Mines() const { return mines; }

  void MakeRoom() override;
  void Reflect(engine::Reflector& r) override;

 protected:
  void UpdateUsedUpgrades() override;

 private:
  engine::Template<StratagemMine> _minePrefab;
  std::vector<engine::Ref<StratagemMine>> mines;
};

}  // namespace game
