/*
 * Builds one stratagem's upgrade table from a type and its ordered steps, or fills the same two
 * fields by name through reflection.
 */
#include "game/stratagems/StratagemUpgradeListObject.h"

#include <utility>

namespace game {

StratagemUpgradeListObject::StratagemUpgradeListObject(StratagemType type,
                                                       std::vector<StratagemUpgradeCollection> upgrades)
    : _type(type), _upgrades(std::move(upgrades)) {}

void StratagemUpgradeListObject::Reflect(engine::Reflector& r) {
  r.Field("_type", _type);
  r.Field("_upgrades", _upgrades);
}

}  // namespace game
