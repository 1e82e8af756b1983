#pragma once

#include <vector>

#include "engine/core/Reflect.h"
#include "game/stratagems/StratagemUpgradeModel.h"

namespace game {

// The modules one level step adds, in the designer's order.
struct StratagemUpgradeCollection {
  std::vector<StratagemUpgradeModel> UpgradeList;

  void Reflect(engine::Reflector& r) { r.Field("UpgradeList", UpgradeList); }
};

}  // namespace game
