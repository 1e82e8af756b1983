/*
 * Scrolls by writing the content's anchored position, with view and content both measured in the
 * units of the content's parent. Pointer events move the content at once; LateUpdate then samples
 * the drag's speed or, with no drag, glides, springs back or stops at the ends. OverflowOffset
 * judges the content where it now stands, so a move is applied first and corrected after.
 * velocity_ carries the drag's speed into the glide, and previousContent_ holds the last frame's
 * position to measure it from.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Content pulled past an end follows the finger less and less.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The pull nears 1 as the stretch grows, which keeps the content within one view of its end. A
  // stretch of 100 in a view of 400 gives 1 - 1 / 1.1375, about 0.12, or 48 units.
  const float pull = 1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1);
  return pull * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that lands in about `smoothTime`.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // Keeps the division below finite when the elasticity is 0.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // Approximates exp(-x) and stays between 0 and 1 for a positive step, so a long frame cannot
  // make the spring blow up.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Output on the far side of the target means the step overshot, so it lands there and stops
  // instead of swinging back.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = 0;
  }
  return output;
}

// Decay only shrinks a speed, so below this it is cut to zero and the view comes to rest.
constexpr float kStopSpeed = 1;      // canvas units per second
constexpr float kSettled = 0.001f;   // canvas units

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* viewport = viewport_.Get()) return viewport;
  return GetComponent<RectTransform>();
}

float ScrollRect::VerticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float position) { SetNormalizedPosition(1, position); }
float ScrollRect::HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float position) { SetNormalizedPosition(0, position); }

bool ScrollRect::IsHitBy(glm::vec2 screenPoint) const {
  const RectTransform* viewport = Viewport();
  return viewport && viewport->ContainsWorldPoint(screenPoint);
}

void ScrollRect::OnPointerDown(const PointerEventData&) { velocity_ = glm::vec2(0); }

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  if (!content_ || !Viewport()) return;
  dragging_ = true;
  // From where the finger went down, so the content stays under it.
  dragStartPointer_ = PointerInContentParent(event.pressPosition);
  dragStartContent_ = content_->AnchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  if (!dragging_ || !content_) return;
  const glm::vec2 pulled = PointerInContentParent(event.position) - dragStartPointer_;
  glm::vec2 position = content_->AnchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    // Taken from the drag's start rather than added up per event, so travel held back by the
    // limits is not lost and the content meets the finger again on the way back.
    if (Scrolls(axis)) position[axis] = dragStartContent_[axis] + pulled[axis];
  }
  MoveContentTo(position);
  if (movementType_ == ScrollMovement::Unrestricted) return;
  const glm::vec2 offset = OverflowOffset();
  const UiRect view = ViewBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (offset[axis] == 0) continue;
    // An offset of -100 in a view of 400 first puts the content at its end, then the rubber band
    // lets it out again by 48.
    position[axis] += offset[axis];
    if (movementType_ == ScrollMovement::Elastic) position[axis] -= RubberDelta(offset[axis], view.size[axis]);
  }
  MoveContentTo(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(const PointerEventData&, float notches) {
  const int axis = vertical_ ? 1 : 0;
  if (!content_ || !Viewport() || dragging_ || !Scrolls(axis)) return;
  velocity_ = glm::vec2(0);
  glm::vec2 position = content_->AnchoredPosition();
  position[axis] += (axis == 1 ? -1.0f : 1.0f) * notches * kWheelStep;
  MoveContentTo(position);
  if (movementType_ != ScrollMovement::Unrestricted) MoveContentTo(position + OverflowOffset());
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = glm::vec2(0);
}

void ScrollRect::LateUpdate() {
  if (!content_ || !Viewport()) return;
  const float dt = Time::UnscaledDeltaTime();
  if (dt <= 0) return;
  glm::vec2 position = content_->AnchoredPosition();
  const glm::vec2 offset = OverflowOffset();
  if (!dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
    for (int axis = 0; axis < 2; ++axis) {
      if (!Scrolls(axis)) {
        velocity_[axis] = 0;
      } else if (movementType_ == ScrollMovement::Elastic && offset[axis] != 0) {
        float speed = velocity_[axis];
        const float target = position[axis] + offset[axis];
        position[axis] = SmoothDamp(position[axis], target, speed, elasticity_, dt);
        if (std::abs(target - position[axis]) < kSettled) position[axis] = target;
        velocity_[axis] = std::abs(speed) < kStopSpeed ? 0 : speed;
      } else if (inertia_) {
        // Raising the rate to dt makes the loss independent of the frame rate: at 0.135, 200 units
        // per second drop to 27 after one second, in however many frames.
        velocity_[axis] *= std::pow(decelerationRate_, dt);
        if (std::abs(velocity_[axis]) < kStopSpeed) velocity_[axis] = 0;
        position[axis] += velocity_[axis] * dt;
      } else {
        velocity_[axis] = 0;
      }
    }
    MoveContentTo(position);
    if (movementType_ == ScrollMovement::Clamped) MoveContentTo(position + OverflowOffset());
  }
  const glm::vec2 now = content_->AnchoredPosition();
  // Blending evens out jerky pointer steps: a frame of 0.02 s takes a fifth of the new speed, one
  // of 0.1 s or more takes all of it.
  if (dragging_ && inertia_) velocity_ = glm::mix(velocity_, (now - previousContent_) / dt, std::min(1.0f, dt * 10));
  previousContent_ = now;
}

// Needs both content and viewport. The box encloses all four corners, since the viewport may be
// turned or scaled against the content's parent.
UiRect ScrollRect::ViewBounds() const {
  const std::array<glm::vec3, 4> corners = Viewport()->WorldCorners();
  const Transform* parent = content_->GetTransform().Parent();
  glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
  for (const glm::vec3& corner : corners) {
    const glm::vec2 p = parent ? glm::vec2(parent->InverseTransformPoint(corner)) : glm::vec2(corner);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return UiRect{lo, hi - lo};
}

UiRect ScrollRect::ContentBounds() const {
  content_->AnchoredPosition();  // settles the Transform
  const UiRect rect = content_->Rect();
  return UiRect{glm::vec2(content_->GetTransform().LocalPosition()) + rect.min, rect.size};
}

glm::vec2 ScrollRect::OverflowOffset() const {
  glm::vec2 offset(0);
  if (movementType_ == ScrollMovement::Unrestricted) return offset;
  const UiRect view = ViewBounds();
  const UiRect content = ContentBounds();
  for (int axis = 0; axis < 2; ++axis) {
    if (!Scrolls(axis)) continue;
    float lo = content.min[axis], hi = content.Max()[axis];
    // Content shorter than the view rests where its pivot puts it.
    const float shortBy = view.size[axis] - content.size[axis];
    // Widens the limits to the view's length: content 300 long in a view of 400 with a pivot of 1
    // lowers lo by 100 and leaves hi, so it rests against the high end.
    if (shortBy > 0) {
      lo -= shortBy * content_->Pivot()[axis];
      hi += shortBy * (1 - content_->Pivot()[axis]);
    }
    if (lo > view.min[axis]) {
      offset[axis] = view.min[axis] - lo;
    } else if (hi < view.Max()[axis]) {
      offset[axis] = view.Max()[axis] - hi;
    }
  }
  return offset;
}

float ScrollRect::NormalizedPosition(int axis) const {
  if (!content_ || !Viewport()) return 0;
  const UiRect view = ViewBounds();
  const UiRect content = ContentBounds();
  const float travel = content.size[axis] - view.size[axis];
  if (travel <= 0) return view.min[axis] > content.min[axis] ? 1.0f : 0.0f;
  // Content 1000 long in a view of 400 has 600 of travel; with its low end 150 below the view's,
  // this gives 0.25.
  return (view.min[axis] - content.min[axis]) / travel;
}

void ScrollRect::SetNormalizedPosition(int axis, float position) {
  if (!content_ || !Viewport()) return;
  const UiRect view = ViewBounds();
  const UiRect content = ContentBounds();
  const float travel = content.size[axis] - view.size[axis];
  const float wantedMin = view.min[axis] - position * travel;
  glm::vec2 anchored = content_->AnchoredPosition();
  anchored[axis] += wantedMin - content.min[axis];
  MoveContentTo(anchored);
  // Keeps a jump made during a drag from being taken for finger speed in the next LateUpdate.
  previousContent_[axis] = anchored[axis];
}

glm::vec2 ScrollRect::PointerInContentParent(glm::vec2 screenPoint) const {
  const Transform* parent = content_->GetTransform().Parent();
  return parent ? glm::vec2(parent->InverseTransformPoint({screenPoint, 0})) : screenPoint;
}

void ScrollRect::MoveContentTo(glm::vec2 anchoredPosition) { content_->SetAnchoredPosition(anchoredPosition); }

void ScrollRect::Reflect(Reflector& r) {
  r.Field("content", content_);
  r.Field("viewport", viewport_);
  r.Field("horizontal", horizontal_);
  r.Field("vertical", vertical_);
  r.Field("movementType", movementType_);
  r.Field("elasticity", elasticity_);
  r.Field("inertia", inertia_);
  r.Field("decelerationRate", decelerationRate_);
}

}  // namespace engine
