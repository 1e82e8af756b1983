/*
 * Fills an upgrade module either in one go through the constructor or field by field through
 * Reflect, which covers more fields.
 */
#include "game/stratagems/StratagemUpgradeModel.h"

#include <utility>

#include "engine/media/ParticleSystem.h"

namespace game {

StratagemUpgradeModel::StratagemUpgradeModel(StratagemUpgradeType type,
                                             StratagemIntegralAdditionType integralAdditionType, float upgradeValue,
                                             std::string description)
    : _type(type),
      _description(std::move(description)),
      _integralAdditionType(integralAdditionType),
      _upgradeVale(upgradeValue) {}

void StratagemUpgradeModel::Reflect(engine::Reflector& r) {
  r.Field("_type", _type);
  r.Field("_description", _description);
  r.Field("_integralAdditionType", _integralAdditionType);
  r.Field("_upgradeVale", _upgradeVale);
  // The constructor takes neither of the next two, so a module built in code keeps an empty effect
  // and a colour of four ones.
  r.Field("_particleSystem", _particleSystem);
  r.Field("_color", _color);
}

}  // namespace game
