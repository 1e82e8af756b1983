/*
 * Loads a TrueType file into memory, measures text with stb_truetype and rasterises glyph atlases
 * on request. Load has to succeed first, because measuring and building an atlas both go through
 * Loaded(), which throws while there is no face. The font answers in its own units, which Scale
 * turns into pixels for the measuring methods. Atlas keeps what it builds in atlases_, one entry
 * per pixel size, until the next successful Load clears them.
 */
#include "engine/media/Font.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

#include "engine/data/ResourceStore.h"

namespace engine {

// stbtt_fontinfo keeps a pointer into the font data instead of a copy, so `bytes` must stay alive
// and unchanged for as long as `info` is used.
struct Font::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;
};

namespace {

// What an atlas holds: ASCII, the Latin-1 letters and signs (ä ß é ñ ¿ ¡),
// and the dashes, quotes and ellipsis of written text (– „ “ ’ …).
constexpr std::pair<char32_t, char32_t> kAtlasRanges[] = {{32, 126}, {160, 255}, {0x2013, 0x2026}};

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The lead byte's high bits give the sequence length, and each continuation byte adds six bits: C3
// A4 starts as 0x03, then (0x03 << 6) | 0x24 = 0xE4, which is ä.
std::u32string DecodeUtf8(std::string_view text) {
  std::u32string decoded;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t codepoint = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    // Length 0 marks a byte that cannot start a sequence; the size test stops the loop below from
    // reading past the end of a truncated one.
    bool valid = length > 0 && i + static_cast<size_t>(length) <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
      valid = (next >> 6) == 0x2;
      codepoint = (codepoint << 6) | (next & 0x3F);
    }
    decoded.push_back(valid ? codepoint : U'\uFFFD');
    // A broken sequence skips only its first byte, so the text after it survives: E2 41 decodes to
    // U+FFFD and then A.
    i += valid ? static_cast<size_t>(length) : 1;
  }
  return decoded;
}

// The binary search needs glyphs in ascending order of codepoint. Atlas guarantees that by
// appending them range by range, as kAtlasRanges is ascending without overlaps.
const FontAtlas::Glyph* FontAtlas::Find(char32_t codepoint) const {
  auto found = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                                [](const Glyph& glyph, char32_t cp) { return glyph.codepoint < cp; });
  return found != glyphs.end() && found->codepoint == codepoint ? &*found : nullptr;
}

// Defined here, where Face is complete: the header only declares it, and unique_ptr needs the full
// type to delete it.
Font::Font() = default;
Font::~Font() = default;

const Font::Face& Font::Loaded() const {
  if (!face_) throw std::logic_error("font '" + AssetName() + "' used before it was loaded");
  return *face_;
}

float Font::Scale(float pixelSize) const { return stbtt_ScaleForPixelHeight(&Loaded().info, pixelSize); }

float Font::Ascent(float pixelSize) const { return static_cast<float>(Loaded().ascent) * Scale(pixelSize); }

float Font::Descent(float pixelSize) const { return static_cast<float>(Loaded().descent) * Scale(pixelSize); }

// Descent is negative, so subtracting it adds its depth. With ascent 1500, descent -500 and line
// gap 100, a pixel size of 20 scales by 20 / 2000 = 0.01 and gives 21 pixels.
float Font::LineHeight(float pixelSize) const {
  return static_cast<float>(Loaded().ascent - Loaded().descent + Loaded().lineGap) * Scale(pixelSize);
}

GlyphMetrics Font::Glyph(char32_t codepoint, float pixelSize) const {
  const float scale = Scale(pixelSize);
  const int cp = static_cast<int>(codepoint);
  // A glyph without an outline, such as a space, leaves the box at these zeros.
  int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetCodepointHMetrics(&Loaded().info, cp, &advance, &bearing);
  stbtt_GetCodepointBox(&Loaded().info, cp, &x0, &y0, &x1, &y1);
  return GlyphMetrics{static_cast<float>(advance) * scale, static_cast<float>(bearing) * scale,
                      glm::vec2(x0, y0) * scale, glm::vec2(x1, y1) * scale};
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) const {
  const int kern = stbtt_GetCodepointKernAdvance(&Loaded().info, static_cast<int>(left), static_cast<int>(right));
  return static_cast<float>(kern) * Scale(pixelSize);
}

// Glyph index 0 is the font's missing-glyph shape, so it counts as not found.
bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&Loaded().info, static_cast<int>(codepoint)) != 0;
}

float Font::MeasureWidth(std::string_view text, float pixelSize) const {
  const float scale = Scale(pixelSize);
  float widest = 0, line = 0;
  char32_t previous = 0;
  for (char32_t codepoint : DecodeUtf8(text)) {
    if (codepoint == U'\n') {
      widest = std::max(widest, line);
      line = 0;
      // Zero means no left neighbour, which keeps kerning from reaching across a line break.
      previous = 0;
      continue;
    }
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&Loaded().info, static_cast<int>(codepoint), &advance, &bearing);
    if (previous) {
      line += static_cast<float>(stbtt_GetCodepointKernAdvance(&Loaded().info, static_cast<int>(previous),
                                                               static_cast<int>(codepoint))) * scale;
    }
    line += static_cast<float>(advance) * scale;
    previous = codepoint;
  }
  // The last line has no newline to close it, so it is compared here.
  return std::max(widest, line);
}

// Sizes match by exact float value. A std::map does not move its entries, so a returned reference
// survives later calls for other sizes, but not a successful Load.
const FontAtlas& Font::Atlas(float pixelSize) const {
  if (auto found = atlases_.find(pixelSize); found != atlases_.end()) return found->second;

  std::vector<stbtt_pack_range> ranges;
  std::vector<std::vector<stbtt_packedchar>> packed;
  for (const auto& [first, last] : kAtlasRanges) packed.emplace_back(static_cast<size_t>(last - first + 1));
  // Each range points into its buffer in `packed`, where stb writes the glyph placements, so those
  // buffers must not be resized before they are read below.
  for (size_t i = 0; i < packed.size(); ++i) {
    ranges.push_back(stbtt_pack_range{pixelSize, static_cast<int>(kAtlasRanges[i].first), nullptr,
                                      static_cast<int>(packed[i].size()), packed[i].data(), 0, 0});
  }

  FontAtlas atlas;
  atlas.pixelSize = pixelSize;
  std::vector<uint8_t> topFirst;
  // Tries squares of 128, 256 and so on up to 8192 texels until every range fits. A failed
  // PackBegin also moves on to the next size.
  for (int side = 128;; side *= 2) {
    if (side > 8192) throw std::runtime_error("font " + AssetName() + ": glyphs do not fit an 8192 px atlas");
    topFirst.assign(static_cast<size_t>(side) * static_cast<size_t>(side), 0);
    stbtt_pack_context context;
    // Stride 0 means rows without gaps, which the row copy below relies on; the 1 is the padding
    // in texels between glyphs.
    if (!stbtt_PackBegin(&context, topFirst.data(), side, side, 0, 1, nullptr)) continue;
    const bool fits = stbtt_PackFontRanges(&context, Loaded().bytes.data(), 0, ranges.data(),
                                           static_cast<int>(ranges.size())) != 0;
    stbtt_PackEnd(&context);
    if (fits) {
      atlas.width = atlas.height = side;
      break;
    }
  }

  const size_t row = static_cast<size_t>(atlas.width);
  atlas.alpha.resize(topFirst.size());
  // stb writes the top row first and the atlas stores the bottom row first, so in a 128-texel
  // atlas row 0 comes from source row 127.
  for (size_t y = 0; y < static_cast<size_t>(atlas.height); ++y) {
    std::copy_n(topFirst.begin() + static_cast<long>((static_cast<size_t>(atlas.height) - 1 - y) * row), row,
                atlas.alpha.begin() + static_cast<long>(y * row));
  }
  const glm::vec2 extent(static_cast<float>(atlas.width), static_cast<float>(atlas.height));
  for (size_t i = 0; i < packed.size(); ++i) {
    for (size_t k = 0; k < packed[i].size(); ++k) {
      const stbtt_packedchar& c = packed[i][k];
      FontAtlas::Glyph glyph;
      glyph.codepoint = kAtlasRanges[i].first + static_cast<char32_t>(k);
      // The v axis flips with the rows: in a 128-texel atlas, a glyph from y0 = 10 to y1 = 30
      // spans v from 98/128 to 118/128.
      glyph.uvMin = glm::vec2(c.x0, extent.y - c.y1) / extent;
      glyph.uvMax = glm::vec2(c.x1, extent.y - c.y0) / extent;
      // stb's offsets grow downwards from the baseline. With yoff = -12 and yoff2 = 3 the quad
      // starts 3 pixels below the pen and is 15 high.
      glyph.offset = {c.xoff, -c.yoff2};
      glyph.size = {c.xoff2 - c.xoff, c.yoff2 - c.yoff};
      glyph.advance = c.xadvance;
      atlas.glyphs.push_back(glyph);
    }
  }
  return atlases_.emplace(pixelSize, std::move(atlas)).first->second;
}

void Font::Reflect(Reflector& r) { r.Field("file", file_); }

void Font::OnLoaded() { Load(ResourceStore::Current().DataDir()); }

void Font::Load(const std::filesystem::path& dataDir) {
  if (file_.empty()) throw std::invalid_argument("file: expected a TrueType file under fonts/");
  const std::filesystem::path shown = std::filesystem::path(kFolder) / file_;
  // The new face is built apart and installed only after every check has passed, so a throw leaves
  // the previous face and its atlases in place.
  auto face = std::make_unique<Face>();
  face->bytes = ReadBytes(dataDir / kFolder / file_);
  if (face->bytes.empty()) {
    throw std::invalid_argument("file: expected a TrueType file under fonts/; could not read '" +
                                shown.generic_string() + "'");
  }
  const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
    throw std::invalid_argument("file: expected a TrueType font; '" + shown.generic_string() + "' is not one");
  }
  stbtt_GetFontVMetrics(&face->info, &face->ascent, &face->descent, &face->lineGap);
  face_ = std::move(face);
  atlases_.clear();
}

}  // namespace engine
