#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text drawn at one size.
struct TextRun {
  std::string text;
  float size = 0;
  bool operator==(const TextRun&) const = default;
};

// Cuts `text` into runs by its `<size=N>…</size>` tags, which nest; text
// outside any tag is at `baseSize`. A tag without its partner, or with a
// size that is not a positive number, is shown as written.
std::vector<TextRun> ParseRichText(std::string_view text, float baseSize);

}  // namespace engine
