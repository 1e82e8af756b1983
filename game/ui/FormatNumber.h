#pragma once

#include <cstdint>
#include <string>

namespace game {

// Prices as the player reads them: whole numbers in groups of three.
class FormatNumber {
 public:
  FormatNumber() = delete;

  // 12345 gives "12,345", -1234567 "-1,234,567".
  static std::string FormatPrice(int32_t price);
};

}  // namespace game
