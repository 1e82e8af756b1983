/*
 * Works out which polygon of an image's rectangle shows. Straight fills cut the rectangle to a
 * smaller one; a radial fill builds a fan from the centre, through the corners its sweep passes,
 * to the point where the sweep stops. Angles are in degrees, counter-clockwise from the right.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Corners run from lo up the left side, across to hi and down the right side.
std::vector<glm::vec2> Quad(glm::vec2 lo, glm::vec2 hi) { return {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}}; }

float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right: return 0;
    case FillOrigin::Top: return 90;
    case FillOrigin::Left: return 180;
    case FillOrigin::Bottom: break;
  }
  return -90;
}

// Where a ray from the centre at `degrees` leaves the rectangle.
glm::vec2 Boundary(const UiRect& rect, float degrees) {
  const float radians = glm::radians(degrees);
  const glm::vec2 direction(std::cos(radians), std::sin(radians));
  const glm::vec2 half = rect.size * 0.5f;
  const float inf = std::numeric_limits<float>::infinity();
  // A ray along one axis never meets the sides across the other, so infinity lets the other
  // distance win and avoids dividing by zero.
  const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : inf;
  const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : inf;
  // The nearer side stops the ray: in a 200 x 100 rectangle at 45 degrees, tx is 141.4 and ty
  // 70.7, so it leaves at (50, 50) from the centre.
  return rect.Center() + direction * std::min(tx, ty);
}

// How far `degrees` lies past `start` when turning in `turn` (+1 counter-clockwise), in [0, 360).
float AngleAlong(float start, float degrees, float turn) {
  // fmod keeps the sign of its input, so a negative result is lifted by a full turn. From 90
  // turning clockwise, 0 degrees lies 90 along.
  const float along = std::fmod((degrees - start) * turn, 360.0f);
  return along < 0 ? along + 360.0f : along;
}

}  // namespace

// Clamped on reading too, as Reflect exposes the field without going through the setter.
float Image::FillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }

void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

std::vector<glm::vec2> Image::VisibleOutline() const {
  const RectTransform* rectTransform = Rect();
  if (!rectTransform) return {};
  const UiRect rect = rectTransform->Rect();
  const glm::vec2 lo = rect.min, hi = rect.Max();
  if (type_ != ImageType::Filled) return Quad(lo, hi);
  const float amount = FillAmount();
  if (amount <= 0) return {};
  switch (fillMethod_) {
    case FillMethod::Horizontal: {
      const float width = rect.size.x * amount;
      if (fillOrigin_ == FillOrigin::Right) return Quad({hi.x - width, lo.y}, hi);
      return Quad(lo, {lo.x + width, hi.y});
    }
    case FillMethod::Vertical: {
      const float height = rect.size.y * amount;
      if (fillOrigin_ == FillOrigin::Top) return Quad({lo.x, hi.y - height}, hi);
      return Quad(lo, {hi.x, lo.y + height});
    }
    case FillMethod::Radial360: return RadialOutline(rect, amount);
  }
  return {};
}

std::vector<glm::vec2> Image::RadialOutline(const UiRect& rect, float amount) const {
  const float start = StartAngle(fillOrigin_);
  const float turn = fillClockwise_ ? -1.0f : 1.0f;
  const float sweep = 360.0f * amount;
  const glm::vec2 half = rect.size * 0.5f;
  // The corners' angles depend on the rectangle's shape: 200 x 100 gives 26.6, 153.4, 206.6 and
  // 333.4.
  const float cornerAngle = glm::degrees(std::atan2(half.y, half.x));
  const float corners[] = {cornerAngle, 180.0f - cornerAngle, 180.0f + cornerAngle, 360.0f - cornerAngle};

  std::vector<std::pair<float, glm::vec2>> swept;
  for (float corner : corners) {
    const float along = AngleAlong(start, corner, turn);
    // Corners exactly at the start or end of the sweep are left out, since those two points are
    // added below.
    if (along > 0 && along < sweep) swept.emplace_back(along, Boundary(rect, corner));
  }
  // The outline needs its corners in the order the sweep meets them, not in order of angle.
  std::sort(swept.begin(), swept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<glm::vec2> outline{rect.Center(), Boundary(rect, start)};
  for (const auto& [along, point] : swept) outline.push_back(point);
  // A clockwise quarter from Top on 200 x 100 gives the centre, the top middle, the top right
  // corner (63.4 along) and the right middle.
  outline.push_back(Boundary(rect, start + turn * sweep));
  return outline;
}

void Image::Reflect(Reflector& r) {
  r.Field("sprite", sprite_);
  ReflectGraphic(r);
  r.Field("imageType", type_);
  r.Field("fillMethod", fillMethod_);
  r.Field("fillOrigin", fillOrigin_);
  r.Field("fillClockwise", fillClockwise_);
  r.Field("fillAmount", fillAmount_);
}

}  // namespace engine
