#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "game/stratagems/StratagemType.h"

namespace game {

class Skill;

// The battle's stratagems: one skill template each, in designer order (the
// order in which the level-up cards first offer them).
class SkillsListSO final : public engine::DataAsset {
  ENGINE_ASSET(SkillsListSO)

 public:
  const std::vector<engine::Template<Skill>>& Skills() const { return skillsList; }
  // The first template of that type, or nullptr.
  const Skill* GetSkill(StratagemType stratagemType) const;

  void Reflect(engine::Reflector& r) override;
  void OnLoaded() override;

 private:
  std::vector<engine::Template<Skill>> skillsList;
};

}  // namespace game
