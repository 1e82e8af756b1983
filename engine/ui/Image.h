#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/media/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Simple stretches the sprite over the rectangle, Sliced keeps its nine-slice
// borders, Filled shows the part the fill amount says.
enum class ImageType : int32_t { Simple, Sliced, Filled };
enum class FillMethod : int32_t { Horizontal, Vertical, Radial360 };
// Where a fill starts: Horizontal takes Left or Right (anything else reads as
// Left), Vertical Bottom or Top (else Bottom), Radial360 any side.
enum class FillOrigin : int32_t { Bottom, Right, Top, Left };

template <>
struct EnumNames<ImageType> {
  static constexpr std::string_view names[] = {"Simple", "Sliced", "Filled"};
};
template <>
struct EnumNames<FillMethod> {
  static constexpr std::string_view names[] = {"Horizontal", "Vertical", "Radial360"};
};
template <>
struct EnumNames<FillOrigin> {
  static constexpr std::string_view names[] = {"Bottom", "Right", "Top", "Left"};
};

// A sprite drawn in the rectangle, tinted by the colour.
class Image final : public Graphic {
  ENGINE_COMPONENT(Image)

 public:
  const Asset<engine::Sprite>& Sprite() const { return sprite_; }
  // Copied into the image's own asset, whose name keeps its room.
  void SetSprite(const Asset<engine::Sprite>& sprite) { sprite_ = sprite; }
  ImageType Type() const { return type_; }
  void SetType(ImageType type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  FillOrigin GetFillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(FillOrigin origin) { fillOrigin_ = origin; }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  // Always in [0, 1].
  float FillAmount() const;
  void SetFillAmount(float amount);

  // The part of the rectangle that shows, in its local units, as a convex
  // polygon; a radial fill's first point is the centre it turns about.
  // Empty when nothing shows.
  std::vector<glm::vec2> VisibleOutline() const;

  void Reflect(Reflector& r) override;

 private:
  std::vector<glm::vec2> RadialOutline(const UiRect& rect, float amount) const;

  Asset<engine::Sprite> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  FillOrigin fillOrigin_ = FillOrigin::Bottom;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
};

}  // namespace engine
