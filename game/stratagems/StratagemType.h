#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Reflect.h"

namespace game {

// The deployable abilities. None marks an empty stratagem button; both
// sentry types are built by the Turret kind.
enum class StratagemType : int32_t {
  None = 0,
  Sentry = 1,
  OrbitalStrike = 2,
  SentryFlamethrower = 3,
  SentryViolet = 4,
  Barricade = 5,
  Mine = 6,
  AcidPool = 7,
};

// The colour of the soldier's deployment bar for a stratagem.
enum class SkillColor : int32_t { Green = 0, Red = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::StratagemType> {
  static constexpr std::string_view names[] = {"None",        "Sentry",    "OrbitalStrike", "SentryFlamethrower",
                                               "SentryViolet", "Barricade", "Mine",          "AcidPool"};
};

template <>
struct engine::EnumNames<game::SkillColor> {
  static constexpr std::string_view names[] = {"Green", "Red"};
};
