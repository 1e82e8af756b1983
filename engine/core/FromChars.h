#pragma once

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

// std::from_chars for every number type. Floats are read with strtof or
// strtod, since the browser build's standard library has no from_chars for
// them; as with from_chars, a leading space or plus sign is not a number.
template <class Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
  if constexpr (std::is_integral_v<Number>) {
    return std::from_chars(first, last, value);
  } else {
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first))) {
      return {first, std::errc::invalid_argument};
    }
    const std::string text(first, last);
    char* stop = nullptr;
    errno = 0;
    Number read{};
    if constexpr (std::is_same_v<Number, float>) {
      read = std::strtof(text.c_str(), &stop);
    } else {
      read = static_cast<Number>(std::strtod(text.c_str(), &stop));
    }
    const char* end = first + (stop - text.c_str());
    if (end == first) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
  }
}

}  // namespace engine
