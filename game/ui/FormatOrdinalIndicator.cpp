/*
 * Looks at the last two digits before the last one: 112 gives "th", but 122 gives "nd".
 */
#include "game/ui/FormatOrdinalIndicator.h"

namespace game {

std::string FormatOrdinalIndicator::Format(int32_t position) {
  if (position < 1) return "";
  const int32_t lastTwo = position % 100;
  if (lastTwo >= 11 && lastTwo <= 13) return "th";
  switch (position % 10) {
    case 1:
      return "st";
    case 2:
      return "nd";
    case 3:
      return "rd";
    default:
      return "th";
  }
}

}  // namespace game
