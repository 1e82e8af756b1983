/*
 * Decodes UTF-8 into code points, raises each one and encodes it again.
 */
#include "engine/ui/UpperCase.h"

#include "engine/media/Font.h"

namespace engine {
namespace {

char32_t Capital(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  // These letters sit 0x20 above their capitals, so é, U+00E9, becomes U+00C9. U+00F7 is the
  // division sign, not a letter.
  if (c >= U'\u00E0' && c <= U'\u00FE' && c != U'\u00F7') return c - 0x20;
  // The capital of ÿ lies outside Latin-1, so the offset cannot reach it.
  if (c == U'\u00FF') return U'\u0178';
  return c;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // U+00C9 gives the bytes C3 89.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

std::string UpperCase(std::string_view text) {
  std::string upper;
  upper.reserve(text.size());
  for (char32_t c : DecodeUtf8(text)) {
    // Handled here because Capital can return only one character.
    if (c == U'\u00DF') {
      upper += "SS";  // the capitals' own spelling of "ß"
    } else {
      AppendUtf8(upper, Capital(c));
    }
  }
  return upper;
}

}  // namespace engine
