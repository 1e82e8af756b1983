#pragma once

#include <string>

namespace game {

// "current/maximum" for a health bar, each a plain decimal of up to 7
// significant digits without trailing zeros: 150/150, 37.5/150.
std::string BarText(float current, float maximum);

}  // namespace game
