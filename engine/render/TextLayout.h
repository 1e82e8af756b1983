#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/media/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

namespace engine {

// One glyph placed in a text box, in pixels from the box's bottom-left.
struct GlyphQuad {
  const FontAtlas* atlas = nullptr;
  glm::vec2 min{0}, max{0};
  glm::vec2 uvMin{0}, uvMax{0};
};

// Lays `runs` out in a box of `boxPixels`, `pixelsPerUnit` pixels to a
// canvas unit (run sizes are in canvas units): lines break at newlines and,
// when a line would run past the box, between words; the block is aligned
// as asked. Glyphs come from the font's atlas at each run's pixel size.
std::vector<GlyphQuad> LayOutText(const Font& font, const std::vector<TextRun>& runs, TextAlignment alignment,
                                  glm::vec2 boxPixels, float pixelsPerUnit);

// The block LayOutText makes of `runs` in a box `boxWidthPixels` wide: its
// widest line (wider than the box when a word does not fit) and the height
// of all its lines, in pixels.
glm::vec2 LaidOutTextSize(const Font& font, const std::vector<TextRun>& runs, float boxWidthPixels,
                          float pixelsPerUnit);

}  // namespace engine
