/*
 * Joins two floats as health text, so 37.5 and 150 give 37.5/150.
 */
#include "game/ui/BarText.h"

#include <charconv>

namespace game {
namespace {

std::string PlainNumber(float value) {
  char text[32];
  // to_chars writes no terminating null, so the returned end pointer bounds the string.
  const auto end = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 7).ptr;
  return std::string(text, end);
}

}  // namespace

std::string BarText(float current, float maximum) { return PlainNumber(current) + "/" + PlainNumber(maximum); }

}  // namespace game
