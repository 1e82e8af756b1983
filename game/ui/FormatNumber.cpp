#include "game/ui/FormatNumber.h"

namespace game {

std::string FormatNumber::FormatPrice(int32_t price) {
  // In 64 bits, so the lowest price has a magnitude too.
  const int64_t wide = price;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string grouped = wide < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace game
