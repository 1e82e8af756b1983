/*
 * Keeps a value inside a range and shows it through the anchors of the fill and handle rectangles.
 * A new value, range or direction reaches them through ShowValue. A pointer position becomes a
 * fraction along the track, then a value, and from there takes the same path as a value set from
 * code, including the early return when nothing changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value) {
  // Bars are set every frame; an unchanged value lays nothing out again.
  if (Clamped(value) == value_) return;
  Reclamp(value);
}

void Slider::SetMinValue(float minValue) {
  minValue_ = minValue;
  Reclamp(value_);
}

void Slider::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  Reclamp(value_);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Reclamp(value_);
}

void Slider::Reclamp(float value) {
  const float before = Value();
  value_ = Clamped(value);
  ShowValue();
  // Comes last, so listeners find the value stored and the rectangles already moved.
  if (value_ != before) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
  if (maxValue_ == minValue_) return 0;
  // A minimum above the maximum works too, as the signs cancel: from 10 down to 0, a value of 4
  // gives -6 / -10 = 0.6.
  return std::clamp((Value() - minValue_) / (maxValue_ - minValue_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float fraction) { SetValue(minValue_ + (maxValue_ - minValue_) * fraction); }

void Slider::SetDirection(SliderDirection direction) {
  direction_ = direction;
  ShowValue();
}

void Slider::SetFillRect(RectTransform* fill) {
  fillRect_.Reset(fill);
  ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
  handleRect_.Reset(handle);
  ShowValue();
}

bool Slider::IsHitBy(glm::vec2 screenPoint) const {
  const auto* rect = GetComponent<RectTransform>();
  return rect && rect->ContainsWorldPoint(screenPoint);
}

void Slider::OnPointerDown(const PointerEventData& event) { SetFromPointer(event); }

void Slider::OnDrag(const PointerEventData& event) { SetFromPointer(event); }

float Slider::Clamped(float value) const {
  // std::clamp needs its bounds in order, and the range may run backwards.
  const float lo = std::min(minValue_, maxValue_), hi = std::max(minValue_, maxValue_);
  value = std::clamp(value, lo, hi);
  return wholeNumbers_ ? std::round(value) : value;
}

bool Slider::Reversed() const {
  return direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
}

int Slider::Axis() const {
  return direction_ == SliderDirection::BottomToTop || direction_ == SliderDirection::TopToBottom ? 1 : 0;
}

void Slider::ShowValue() {
  const int axis = Axis();
  const float fraction = NormalizedValue();
  if (RectTransform* fill = fillRect_.Get()) {
    // At 0.3 the fill spans 0 to 0.3 of its parent, or 0.7 to 1 when reversed; the other axis
    // stays fully stretched.
    glm::vec2 anchorMin(0), anchorMax(1);
    if (Reversed()) {
      anchorMin[axis] = 1 - fraction;
    } else {
      anchorMax[axis] = fraction;
    }
    fill->SetAnchors(anchorMin, anchorMax);
  }
  if (RectTransform* handle = handleRect_.Get()) {
    glm::vec2 anchorMin(0), anchorMax(1);
    // Both anchors share one point, so the handle travels along the axis without stretching.
    anchorMin[axis] = anchorMax[axis] = Reversed() ? 1 - fraction : fraction;
    handle->SetAnchors(anchorMin, anchorMax);
  }
}

void Slider::SetFromPointer(const PointerEventData& event) {
  if (!interactable_ || !CanvasGroup::InteractableAt(GetGameObject())) return;
  // Measured across the fill's parent, the track the fill stretches over.
  const RectTransform* track = fillRect_ ? fillRect_->ParentRect() : nullptr;
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  const int axis = Axis();
  const UiRect rect = track->Rect();
  if (rect.size[axis] <= 0) return;
  // With a minimum of -100 and a size of 200, a pointer at 50 gives 150 / 200 = 0.75. Past the
  // ends the result leaves 0 to 1, and SetValue clamps it.
  const float along = (track->WorldToLocal(event.position)[axis] - rect.min[axis]) / rect.size[axis];
  SetNormalizedValue(Reversed() ? 1 - along : along);
}

void Slider::Reflect(Reflector& r) {
  r.Field("minValue", minValue_);
  r.Field("maxValue", maxValue_);
  // Handled as a raw field, with no clamping here; Value() clamps on each read.
  r.Field("value", value_);
  r.Field("wholeNumbers", wholeNumbers_);
  r.Field("direction", direction_);
  r.Field("interactable", interactable_);
  r.Field("fillRect", fillRect_);
  r.Field("handleRect", handleRect_);
}

}  // namespace engine
