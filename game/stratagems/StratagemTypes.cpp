/*
 * Registers the stratagem classes, data assets through RegisterAsset and components through
 * RegisterComponent, in a single registry.
 */
#include "game/stratagems/StratagemTypes.h"

#include "engine/core/TypeRegistry.h"
#include "game/stratagems/AcidPool.h"
#include "game/stratagems/Barricade.h"
#include "game/stratagems/DamageArea.h"
#include "game/stratagems/SkillIcon.h"
#include "game/stratagems/SkillMineField.h"
#include "game/stratagems/SkillOrbitalStrike.h"
#include "game/stratagems/SkillTurretFlamethrower.h"
#include "game/stratagems/SkillsListSO.h"
#include "game/stratagems/StratagemManager.h"
#include "game/stratagems/StratagemMine.h"
#include "game/stratagems/StratagemUpgradeHandler.h"
#include "game/stratagems/StratagemUpgradeListObject.h"
#include "game/stratagems/Turret.h"
#include "game/stratagems/TurretRange.h"

namespace game {

// Each class is named as a template argument, which is why all their headers are included above. A
// class added to this group needs both its header and a line here, under the call that fits its
// base: SkillsListSO is a DataAsset, StratagemManager a Component.
void RegisterStratagemTypes() {
  engine::TypeRegistry& types = engine::TypeRegistry::Instance();
  types.RegisterAsset<SkillsListSO>();
  types.RegisterAsset<StratagemUpgradeListObject>();
  types.RegisterComponent<AcidPool>();
  types.RegisterComponent<Barricade>();
  types.RegisterComponent<DamageArea>();
  types.RegisterComponent<SkillIcon>();
  types.RegisterComponent<StratagemManager>();
  types.RegisterComponent<StratagemUpgradeHandler>();
  types.RegisterComponent<SkillOrbitalStrike>();
  types.RegisterComponent<SkillMineField>();
  types.RegisterComponent<StratagemMine>();
  types.RegisterComponent<Turret>();
  types.RegisterComponent<SkillTurretFlamethrower>();
  types.RegisterComponent<TurretRange>();
}

}  // namespace game
