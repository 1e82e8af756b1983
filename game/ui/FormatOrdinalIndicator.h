#pragma once

#include <cstdint>
#include <string>

namespace game {

// The English ordinal suffix of a place: 1st, 2nd, 3rd, 4th, 11th, 21st.
class FormatOrdinalIndicator {
 public:
  FormatOrdinalIndicator() = delete;

  // "st", "nd", "rd" or "th"; empty for a place below 1.
  static std::string Format(int32_t position);
};

}  // namespace game
