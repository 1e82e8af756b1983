/*
 * Prepares a sprite in two stages. Load checks the fields and settles the size, reading it from
 * the PNG or taking it from the shape; Pixels makes the RGBA bytes on first call and caches them.
 * For a PNG, Load also stores the path that Pixels decodes, so it has to run first.
 */
#include "engine/media/Sprite.h"

#include <stdexcept>

#include <stb/stb_image.h>

#include "engine/data/ResourceStore.h"

namespace engine {
namespace {

std::string Quoted(const std::filesystem::path& path) { return "'" + path.generic_string() + "'"; }

}  // namespace

const std::vector<uint8_t>& Sprite::Pixels() const {
  // An empty cache means the pixels are not made yet. A failed decode leaves it empty, so the next
  // call tries again.
  if (!pixels_.empty()) return pixels_;
  if (shape_.shape != SpriteShape::None) {
    pixels_ = RasterizeSpriteShape(shape_);
    return pixels_;
  }
  int width = 0, height = 0, channels = 0;
  // The last argument makes stb return four channels whatever the file holds, so a row is width *
  // 4 bytes and `channels` is not needed.
  stbi_uc* decoded = stbi_load(path_.string().c_str(), &width, &height, &channels, 4);
  if (!decoded) {
    throw std::runtime_error("sprite " + AssetName() + ": could not decode " + Quoted(path_) + ": " +
                             stbi_failure_reason());
  }
  // stb gives the top row first; the renderer wants the bottom row first.
  const size_t row = static_cast<size_t>(width) * 4;
  const size_t rows = static_cast<size_t>(height);
  pixels_.resize(row * rows);
  for (size_t y = 0; y < rows; ++y) {
    // Copies rows in reverse: with three rows, output row 0 comes from decoded row 2.
    std::copy_n(decoded + (rows - 1 - y) * row, row, pixels_.data() + y * row);
  }
  stbi_image_free(decoded);
  return pixels_;
}

void Sprite::Reflect(Reflector& r) {
  r.Field("file", file_);
  r.Field("shape", shape_.shape);
  r.Field("size", shape_.size);
  r.Field("border", border_);
  r.Field("cornerRadius", shape_.cornerRadius);
  r.Field("thickness", shape_.thickness);
  r.Field("points", shape_.points);
  r.Field("innerRatio", shape_.innerRatio);
}

void Sprite::OnLoaded() { Load(ResourceStore::Current().DataDir()); }

void Sprite::Load(const std::filesystem::path& dataDir) {
  // Dropped first, so that pixels made from earlier fields are not served after a reload.
  pixels_.clear();
  const bool isShape = shape_.shape != SpriteShape::None;
  if (isShape && !file_.empty()) throw std::invalid_argument("shape: expected either a file or a shape, not both");
  if (!isShape && file_.empty()) {
    throw std::invalid_argument("file: expected a PNG file under sprites/, or a \"shape\" instead");
  }
  if (isShape) {
    CheckShape();
  } else {
    if (shape_.size != glm::vec2(0)) {
      throw std::invalid_argument("size: expected no size for a PNG sprite; it is read from the file");
    }
    path_ = dataDir / kFolder / file_;
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding the image, so a missing or unreadable file is reported
    // at load time.
    if (!stbi_info(path_.string().c_str(), &width, &height, &channels)) {
      throw std::invalid_argument("file: expected a PNG under sprites/; could not read " +
                                  Quoted(std::filesystem::path(kFolder) / file_) + " (" + stbi_failure_reason() + ")");
    }
    shape_.size = {static_cast<float>(width), static_cast<float>(height)};
  }
  // Has to come last: the borders are measured against the size, which a PNG only has by now.
  CheckBorder();
}

void Sprite::CheckShape() const {
  if (shape_.size.x <= 0 || shape_.size.y <= 0) {
    throw std::invalid_argument("size: expected a positive width and height in pixels for a shape");
  }
  // Only a ring needs a thickness; an arrow takes 0 to mean its default shaft.
  if (shape_.shape == SpriteShape::Ring && shape_.thickness <= 0) {
    throw std::invalid_argument("thickness: expected a positive ring thickness in pixels");
  }
  if (shape_.shape == SpriteShape::Star && shape_.points < 3) {
    throw std::invalid_argument("points: expected a star of at least 3 points");
  }
  // Both ends are refused: at 0 the inner corners would all meet in the centre, and at 1 the star
  // would be a plain polygon.
  if (shape_.shape == SpriteShape::Star && (shape_.innerRatio <= 0 || shape_.innerRatio >= 1)) {
    throw std::invalid_argument("innerRatio: expected a number between 0 and 1 (inner over outer radius)");
  }
  // There is no upper limit, because drawing clamps the radius to half the shorter side.
  if (shape_.cornerRadius < 0) throw std::invalid_argument("cornerRadius: expected a radius of 0 or more");
}

void Sprite::CheckBorder() const {
  const glm::vec4 b = border_;
  if (b.x < 0 || b.y < 0 || b.z < 0 || b.w < 0) {
    throw std::invalid_argument("border: expected borders of 0 or more pixels [left, bottom, right, top]");
  }
  // Borders may use up the whole size: 16 + 16 on a width of 32 passes and leaves no middle.
  if (b.x + b.z > shape_.size.x || b.y + b.w > shape_.size.y) {
    throw std::invalid_argument("border: expected left + right within the width and bottom + top within the height");
  }
}

}  // namespace engine
