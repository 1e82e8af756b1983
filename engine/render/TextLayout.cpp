/*
 * Turns text runs into positioned glyph quads, or just measures them. BreakLines feeds the
 * codepoints of all runs to one LineBuilder, which advances a pen, grows the current line and
 * carries an overflowing word to the next. Both public functions start from those lines, so a
 * measured size agrees with the layout. Glyph x counts from the line's start until LayOutText
 * turns it into a box position.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct PlacedGlyph {
  const FontAtlas* atlas;
  const FontAtlas::Glyph* glyph;
  float x;  // pen position along the line
};

struct Line {
  std::vector<PlacedGlyph> glyphs;
  float width = 0;
  // descent stays at or below zero, being measured down from the baseline.
  float ascent = 0, descent = 0, height = 0;
};

// Builds the lines one codepoint at a time, wrapping at the last space.
class LineBuilder {
 public:
  LineBuilder(const Font& font, float boxWidth) : font_(font), boxWidth_(boxWidth) { lines_.emplace_back(); }

  void Add(char32_t codepoint, float pixelSize) {
    // Heights are taken before the newline check, so a blank line is as tall as the run its
    // newline belongs to.
    Line& line = lines_.back();
    line.ascent = std::max(line.ascent, font_.Ascent(pixelSize));
    line.descent = std::min(line.descent, font_.Descent(pixelSize));
    line.height = std::max(line.height, font_.LineHeight(pixelSize));
    if (codepoint == U'\n') {
      Break();
      return;
    }
    const FontAtlas& atlas = font_.Atlas(pixelSize);
    const FontAtlas::Glyph* glyph = atlas.Find(codepoint);
    if (!glyph) glyph = atlas.Find(U'?');
    if (!glyph) return;
    if (previous_) pen_ += font_.Kerning(previous_, codepoint, pixelSize);
    if (codepoint == U' ') lastSpace_ = line.glyphs.size();
    line.glyphs.push_back({&atlas, glyph, pen_});
    pen_ += glyph->advance;
    previous_ = codepoint;
    // A lastSpace_ of 0 means there is no place to break, so a first word that is too long runs
    // past the box. A space may overhang without wrapping.
    if (pen_ > boxWidth_ && lastSpace_ > 0 && codepoint != U' ') Wrap();
  }

  std::vector<Line> Finish() {
    Close(lines_.back());
    return std::move(lines_);
  }

 private:
  void Close(Line& line) {
    line.width = 0;
    // Spaces do not count, so trailing ones cannot shift centred or right-aligned text.
    for (const PlacedGlyph& placed : line.glyphs) {
      if (placed.glyph->codepoint != U' ') line.width = std::max(line.width, placed.x + placed.glyph->advance);
    }
  }
  void Break() {
    Close(lines_.back());
    lines_.emplace_back();
    pen_ = 0;
    previous_ = 0;
    lastSpace_ = 0;
  }
  // Moves the words after the last space onto a new line.
  void Wrap() {
    // With glyphs 10 wide and a box of 45, the d of "ab cd" takes the pen to 50: c and d move from
    // 30 and 40 to 0 and 10, the space is dropped and the pen resumes at 20.
    Line& line = lines_.back();
    std::vector<PlacedGlyph> carried(line.glyphs.begin() + static_cast<std::ptrdiff_t>(lastSpace_) + 1, line.glyphs.end());
    line.glyphs.resize(lastSpace_);
    // Copied because Break grows lines_, which can leave `line` dangling.
    const Line metrics = line;
    const float pen = pen_;
    Break();
    Line& next = lines_.back();
    next.ascent = metrics.ascent;
    next.descent = metrics.descent;
    next.height = metrics.height;
    const float shift = carried.empty() ? 0 : carried.front().x;
    for (PlacedGlyph& placed : carried) {
      placed.x -= shift;
      next.glyphs.push_back(placed);
    }
    pen_ = pen - shift;
    previous_ = carried.empty() ? 0 : carried.back().glyph->codepoint;
  }

  const Font& font_;
  float boxWidth_;
  std::vector<Line> lines_;
  float pen_ = 0;
  char32_t previous_ = 0;
  size_t lastSpace_ = 0;
};

// 0 for the start, 0.5 for the middle, 1 for the end of the box.
glm::vec2 AlignmentFraction(TextAlignment alignment) {
  // Relies on the enum listing three columns per row, top row first: index 5 gives {1, 0.5}, right
  // and middle.
  const auto index = static_cast<int>(alignment);
  return {static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f};
}

std::vector<Line> BreakLines(const Font& font, const std::vector<TextRun>& runs, float boxWidth, float pixelsPerUnit) {
  LineBuilder builder(font, boxWidth);
  for (const TextRun& run : runs) {
    // Whole pixel sizes, at least 1, choose the atlas: 14 units at 1.3 pixels each give 18.
    const float pixelSize = std::max(1.0f, std::round(run.size * pixelsPerUnit));
    for (char32_t codepoint : DecodeUtf8(run.text)) builder.Add(codepoint, pixelSize);
  }
  return builder.Finish();
}

}  // namespace

glm::vec2 LaidOutTextSize(const Font& font, const std::vector<TextRun>& runs, float boxWidthPixels,
                          float pixelsPerUnit) {
  glm::vec2 size{0};
  for (const Line& line : BreakLines(font, runs, boxWidthPixels, pixelsPerUnit)) {
    size.x = std::max(size.x, line.width);
    size.y += line.height;
  }
  return size;
}

std::vector<GlyphQuad> LayOutText(const Font& font, const std::vector<TextRun>& runs, TextAlignment alignment,
                                  glm::vec2 boxPixels, float pixelsPerUnit) {
  std::vector<Line> lines = BreakLines(font, runs, boxPixels.x, pixelsPerUnit);
  float blockHeight = 0;
  for (const Line& line : lines) blockHeight += line.height;
  // In a box 100 pixels high, a block of 40 has its top at 100 when align.y is 1, at 70 when it is
  // 0.5 and at 40 when it is 0.
  const glm::vec2 align = AlignmentFraction(alignment);
  // The block's top, then each line's baseline below the one before.
  float top = boxPixels.y - (boxPixels.y - blockHeight) * (1.0f - align.y);
  std::vector<GlyphQuad> quads;
  for (const Line& line : lines) {
    // Spare height is split above and below: with ascent 16, descent -4 and height 24, the gap is
    // 2 and the baseline sits 18 under the top.
    const float gap = (line.height - (line.ascent - line.descent)) * 0.5f;
    const float baseline = std::round(top - gap - line.ascent);
    const float left = std::round((boxPixels.x - line.width) * align.x);
    for (const PlacedGlyph& placed : line.glyphs) {
      if (placed.glyph->size.x <= 0 || placed.glyph->size.y <= 0) continue;
      const glm::vec2 min = glm::round(glm::vec2(left + placed.x, baseline) + placed.glyph->offset);
      quads.push_back({placed.atlas, min, min + placed.glyph->size, placed.glyph->uvMin, placed.glyph->uvMax});
    }
    top -= line.height;
  }
  return quads;
}

}  // namespace engine
