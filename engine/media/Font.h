#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Asset.h"

namespace engine {

// One glyph's measures at a pixel size, from its pen position on the
// baseline (y up).
struct GlyphMetrics {
  float advance = 0;
  float leftBearing = 0;
  glm::vec2 boxMin{0};
  glm::vec2 boxMax{0};
};

// The printable glyphs of a font rasterised at one pixel size, for the
// renderer: one alpha byte per texel, bottom row first.
struct FontAtlas {
  struct Glyph {
    char32_t codepoint = 0;
    glm::vec2 uvMin{0}, uvMax{0};
    glm::vec2 offset{0};  // the quad's bottom-left from the pen, pixels
    glm::vec2 size{0};    // the quad in pixels
    float advance = 0;
  };
  int32_t width = 0;
  int32_t height = 0;
  float pixelSize = 0;
  std::vector<uint8_t> alpha;
  std::vector<Glyph> glyphs;  // by codepoint

  const Glyph* Find(char32_t codepoint) const;
};

// A TrueType font under data/fonts/. Loading reads the file and its metrics,
// enough to measure text headless; atlases are made on first use.
class Font final : public DataAsset {
  ENGINE_ASSET(Font)

 public:
  static constexpr const char* kFolder = "fonts";

  Font();
  ~Font() override;
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& File() const { return file_; }
  // Measures at `pixelSize`, the height from the lowest descender to the
  // highest ascender.
  float Ascent(float pixelSize) const;
  float Descent(float pixelSize) const;  // negative: below the baseline
  float LineHeight(float pixelSize) const;
  GlyphMetrics Glyph(char32_t codepoint, float pixelSize) const;
  float Kerning(char32_t left, char32_t right, float pixelSize) const;
  bool HasGlyph(char32_t codepoint) const;
  // The widest line of UTF-8 `text`, with kerning.
  float MeasureWidth(std::string_view text, float pixelSize) const;

  const FontAtlas& Atlas(float pixelSize) const;

  void Reflect(Reflector& r) override;
  void OnLoaded() override;
  // Reads `dataDir`/fonts/<file>.
  void Load(const std::filesystem::path& dataDir);

 private:
  struct Face;
  const Face& Loaded() const;
  float Scale(float pixelSize) const;

  std::string file_;
  std::unique_ptr<Face> face_;
  mutable std::map<float, FontAtlas> atlases_;
};

// The codepoints of UTF-8 text; a broken sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace engine
