/*
 * Looks up skill templates by stratagem type and checks the whole list after loading. The check
 * stops with an exception at the first bad entry, so a list that passes holds a skill with an
 * upgrades table of its own type in every slot.
 */
#include "game/stratagems/SkillsListSO.h"

#include <stdexcept>
#include <string>

#include "game/stratagems/Skill.h"
#include "game/stratagems/StratagemUpgradeListObject.h"

namespace game {
namespace {

// The enumerators run from 0 to 7 without a gap, so the value doubles as the index into names:
// SentryViolet (4) reads names[4].
std::string NameOf(StratagemType type) {
  return std::string(engine::EnumNames<StratagemType>::names[static_cast<size_t>(type)]);
}

}  // namespace

const Skill* SkillsListSO::GetSkill(StratagemType stratagemType) const {
  for (const engine::Template<Skill>& skill : skillsList) {
    if (skill && skill->stratagemType == stratagemType) return skill.Get();
  }
  return nullptr;
}

void SkillsListSO::Reflect(engine::Reflector& r) { r.Field("skillsList", skillsList); }

// Every lookup of a table goes by the skill's type, so a table of another
// type would silently give a skill someone else's upgrades.
void SkillsListSO::OnLoaded() {
  for (size_t i = 0; i < skillsList.size(); ++i) {
    const engine::Template<Skill>& skill = skillsList[i];
    // Counts from 0, so the third entry is reported as "skillsList[2]: expected ".
    const std::string at = "skillsList[" + std::to_string(i) + "]: expected ";
    if (!skill) throw std::invalid_argument(at + "the name of a template with a Skill on its root");
    const std::string name = "template \"" + skill.Name() + "\"";
    if (!skill->upgrades) throw std::invalid_argument(at + name + " to name its upgrades table");
    const StratagemType tableType = skill->upgrades->Type();
    if (tableType != skill->stratagemType) {
      throw std::invalid_argument(at + name + "'s upgrades table \"" + skill->upgrades.Name() + "\" to be of type " +
                                  NameOf(skill->stratagemType) + ", its stratagemType (the table is of type " +
                                  NameOf(tableType) + ")");
    }
  }
}

}  // namespace game
