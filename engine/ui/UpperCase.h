#pragma once

#include <string>
#include <string_view>

namespace engine {

// UTF-8 `text` in capitals, for the letters of the Latin-1 range (a–z, à–þ,
// ÿ; "ß" becomes "SS"); every other character stays as it is.
std::string UpperCase(std::string_view text);

}  // namespace engine
