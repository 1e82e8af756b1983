#pragma once

#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"

namespace engine {

// Moments worth hearing, told by whatever knows they happened ("Shot" on a
// gun, "Tap" on a button) and heard by whatever maps them to sounds.
class CueBus final : public Subsystem {
 public:
  Event<const GameObject&, std::string_view> raised;
};

// Raises `moment` on `source` in the current world; nothing without one.
void RaiseCue(const GameObject& source, std::string_view moment);

}  // namespace engine
