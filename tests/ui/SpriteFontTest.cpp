/*
 * Checks that sprites and fonts load from JSON fields, that drawn shapes and decoded images have
 * the right pixels, and that bad input is refused with a helpful message. LoadAsset does the work
 * for the tests: it fills an asset's fields and then calls Load, which needs those fields to find
 * or draw the content. The font tests compare text widths with glyph advances instead of fixed
 * numbers, and the last test loads the UI assets found in the data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/data/JsonReader.h"
#include "engine/media/Font.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

const std::filesystem::path kDataDir = OUTPOST_DATA_DIR;

// Sprites and fonts are read here from plain values, so every lookup can answer null.
struct NothingToResolve : DataResolver {
  GameObject* FindObject(std::string_view) const override { return nullptr; }
  GameObject* FindTemplate(std::string_view) const override { return nullptr; }
  std::shared_ptr<DataAsset> FindAsset(std::string_view) const override { return nullptr; }
  std::string_view PathScope() const override { return "nowhere"; }
};

// Reads an asset's fields as the data loader does, then loads its file.
template <class T>
std::shared_ptr<T> LoadAsset(const nlohmann::json& data) {
  auto asset = std::make_shared<T>();
  NothingToResolve resolver;
  JsonReader::ReadAll(*asset, data, "test.json", resolver, nlohmann::json::json_pointer(), {"type"});
  // Must follow ReadAll, since the file name or shape to load comes from the fields just read.
  // Both steps run inside the callers' try blocks, so an exception from either is caught there.
  asset->Load(kDataDir);
  return asset;
}

float AlphaAt(const Sprite& sprite, int x, int y) {
  const int width = static_cast<int>(sprite.Size().x);
  // Four bytes a pixel with alpha last, row 0 at the bottom. In a sprite 100 wide, the pixel {50,
  // 95} has its alpha at (95 * 100 + 50) * 4 + 3 = 38203. The caller must keep x and y inside the
  // sprite, as nothing checks them here.
  return sprite.Pixels()[static_cast<size_t>((y * width + x) * 4 + 3)] / 255.0f;
}

TEST(SpriteTest, ShapeIsDrawnOnDemandAtItsSize) {
  auto ring = LoadAsset<Sprite>({{"shape", "Ring"}, {"size", {100, 100}}, {"thickness", 10}});
  EXPECT_EQ(ring->Size(), glm::vec2(100, 100));
  ASSERT_EQ(ring->Pixels().size(), 100u * 100u * 4u);
  // With an outer radius of 50 and a band of 10, the ring covers distances 40 to 50 from the
  // middle. The three points lie at about 0, 45 and 68.
  EXPECT_EQ(AlphaAt(*ring, 50, 50), 0.0f) << "the ring's middle is empty";
  EXPECT_EQ(AlphaAt(*ring, 50, 95), 1.0f) << "its band";
  EXPECT_EQ(AlphaAt(*ring, 2, 2), 0.0f) << "outside the circle";

  auto star = LoadAsset<Sprite>({{"shape", "Star"}, {"size", {100, 100}}, {"points", 5}});
  EXPECT_EQ(AlphaAt(*star, 50, 96), 1.0f) << "the first point stands straight up";
  EXPECT_EQ(AlphaAt(*star, 50, 2), 0.0f) << "between the two lower points";

  auto arrow = LoadAsset<Sprite>({{"shape", "Arrow"}, {"size", {60, 100}}, {"thickness", 20}});
  // The shaft is 20 wide about x 30, so it covers 20 to 40. The point at x 5 is therefore empty at
  // y 10 and filled only where the head begins.
  EXPECT_EQ(AlphaAt(*arrow, 30, 10), 1.0f) << "shaft";
  EXPECT_EQ(AlphaAt(*arrow, 5, 10), 0.0f) << "beside the shaft";
  EXPECT_EQ(AlphaAt(*arrow, 5, 52), 1.0f) << "the head's wide base";
}

TEST(SpriteTest, PngLoadsItsSizeAndDecodesBottomRowFirst) {
  auto crystal = LoadAsset<Sprite>({{"file", "Crystal.png"}, {"border", {4, 4, 4, 4}}});
  EXPECT_EQ(crystal->Size(), glm::vec2(64, 64));
  EXPECT_EQ(crystal->Border(), glm::vec4(4));
  ASSERT_EQ(crystal->Pixels().size(), 64u * 64u * 4u);
  // The gem's upper facet is the lighter one.
  const auto& pixels = crystal->Pixels();
  // Row 50 is above row 20 only if the rows were turned over on decoding, as a PNG stores its top
  // row first. The comparison uses the first byte of each pixel.
  const size_t upper = (50 * 64 + 32) * 4, lower = (20 * 64 + 28) * 4;
  EXPECT_GT(pixels[upper], pixels[lower]);
}

TEST(SpriteTest, BrokenSpritesNameTheFieldAndWhatWasExpected) {
  // Each message is searched for within the error text, so it may be just the start of it. In the
  // border case, left + right is 6 + 6 = 12, more than the width of 8.
  const std::pair<nlohmann::json, std::string> cases[] = {
      {nlohmann::json::object(), "file: expected a PNG file under sprites/"},
      {{{"file", "Missing.png"}}, "file: expected a PNG under sprites/; could not read 'sprites/Missing.png'"},
      {{{"file", "Crystal.png"}, {"shape", "Circle"}, {"size", {8, 8}}}, "shape: expected either a file or a shape"},
      {{{"file", "Crystal.png"}, {"size", {8, 8}}}, "size: expected no size for a PNG sprite"},
      {{{"shape", "Circle"}}, "size: expected a positive width and height"},
      {{{"shape", "Ring"}, {"size", {8, 8}}}, "thickness: expected a positive ring thickness"},
      {{{"shape", "Star"}, {"size", {8, 8}}, {"points", 2}}, "points: expected a star of at least 3 points"},
      {{{"shape", "Circle"}, {"size", {8, 8}}, {"border", {6, 0, 6, 0}}}, "border: expected left + right within"},
  };
  for (const auto& [data, message] : cases) {
    try {
      LoadAsset<Sprite>(data);
      // Reached only when nothing was thrown. It records a failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << "accepted " << data.dump();
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << error.what();
    }
  }
}

TEST(FontTest, MeasuresTextWithKerningAndLines) {
  World world;
  auto font = LoadAsset<Font>({{"file", "DejaVuSans-Bold.ttf"}});
  EXPECT_GT(font->Ascent(100), 0);
  EXPECT_LT(font->Descent(100), 0);
  // Descent is negative, so subracting it adds the part below the baseline.
  EXPECT_NEAR(font->Ascent(100) - font->Descent(100), 100, 0.5f) << "the pixel size spans the glyphs";

  const float one = font->MeasureWidth("8", 40);
  EXPECT_FLOAT_EQ(one, font->Glyph(U'8', 40).advance);
  EXPECT_FLOAT_EQ(font->MeasureWidth("888", 40), 3 * one);
  EXPECT_FLOAT_EQ(font->MeasureWidth("888", 80), 6 * one) << "width grows with the size";
  EXPECT_LT(font->Kerning(U'A', U'V', 40), 0) << "A and V tuck together";
  EXPECT_FLOAT_EQ(font->MeasureWidth("AV", 40),
                  font->Glyph(U'A', 40).advance + font->Glyph(U'V', 40).advance + font->Kerning(U'A', U'V', 40));
  EXPECT_FLOAT_EQ(font->MeasureWidth("8\n888\n88", 40), 3 * one) << "the widest line";
  // This letter is two bytes in UTF-8 but must be measured as one glyph.
  EXPECT_FLOAT_EQ(font->MeasureWidth("é", 40), font->Glyph(U'é', 40).advance) << "UTF-8 text";

  // A label measures each run at its own size.
  Text label;
  label.SetFont(Asset<Font>(font));
  label.SetFontSize(80);
  label.SetText("88<size=40>8</size>");
  // `one` is the width at size 40. Two eights at 80 are 2 * 2 = 4 of them and the one at 40 adds
  // the fifth.
  EXPECT_FLOAT_EQ(label.PreferredWidth(), 5 * one);
  EXPECT_FLOAT_EQ(label.PreferredHeight(), font->LineHeight(80));
}

TEST(FontTest, AtlasHoldsEveryPrintableGlyph) {
  auto font = LoadAsset<Font>({{"file", "DejaVuSans-Bold.ttf"}});
  const FontAtlas& atlas = font->Atlas(48);
  // Compares addresses, not contents: the second call must return the same atlas.
  EXPECT_EQ(&atlas, &font->Atlas(48)) << "made once per size";
  EXPECT_EQ(atlas.alpha.size(), static_cast<size_t>(atlas.width * atlas.height));
  for (char32_t c : {U'A', U'g', U'0', U'!', U'é'}) {
    const FontAtlas::Glyph* glyph = atlas.Find(c);
    // Stops the test on a missing glyph, because the next lines read through the pointer.
    ASSERT_NE(glyph, nullptr) << static_cast<uint32_t>(c);
    EXPECT_GT(glyph->size.x * glyph->size.y, 0);
    EXPECT_NEAR(glyph->advance, font->Glyph(c, 48).advance, 0.5f);
  }
  EXPECT_LT(atlas.Find(U'g')->offset.y, 0) << "g hangs below the baseline";
  // A character the atlas does not hold gives null, so callers of Find must check.
  EXPECT_EQ(atlas.Find(U'\u4e2d'), nullptr);
}

TEST(FontTest, MissingOrBrokenFontFileIsRejected) {
  EXPECT_THROW(LoadAsset<Font>({{"file", "Nope.ttf"}}), std::invalid_argument);
  try {
    // The file exists, so this failure comes from its contents and not from a missing file.
    LoadAsset<Font>({{"file", "DejaVuSans-Bold.LICENSE.txt"}});
    ADD_FAILURE() << "a text file taken for a font";
  } catch (const std::invalid_argument& error) {
    EXPECT_NE(std::string(error.what()).find("file: expected a TrueType font"), std::string::npos) << error.what();
  }
}

TEST(UiAssetsTest, ShippedSpritesAndFontsLoad) {
  // Keeps the test from passing when the folder holds no JSON at all.
  int loaded = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kDataDir / "assets" / "ui")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    const nlohmann::json data = nlohmann::json::parse(in);
    SCOPED_TRACE(entry.path().filename().string());
    if (data.at("type") == "Sprite") {
      EXPECT_GT(LoadAsset<Sprite>(data)->Pixels().size(), 0u);
    } else if (data.at("type") == "Font") {
      EXPECT_GT(LoadAsset<Font>(data)->LineHeight(36), 0);
    }
    ++loaded;
  }
  EXPECT_GT(loaded, 0);
}

}  // namespace
