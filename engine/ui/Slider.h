#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class RectTransform;

enum class SliderDirection : int32_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
  static constexpr std::string_view names[] = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

// A value between a minimum and a maximum, shown by stretching the fill
// rectangle across its parent (and moving the handle, if there is one).
// Health and charge bars set it; a player can drag an interactable one.
class Slider final : public Component, public IPointerDownHandler, public IDragHandler, public IHitTarget {
  ENGINE_COMPONENT(Slider)

 public:
  Event<float> onValueChanged;

  // Always within [MinValue, MaxValue], whole if WholeNumbers.
  float Value() const { return Clamped(value_); }
  void SetValue(float value);
  float MinValue() const { return minValue_; }
  void SetMinValue(float minValue);
  float MaxValue() const { return maxValue_; }
  void SetMaxValue(float maxValue);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // The value as a fraction of the range, 0 when the range is empty.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  SliderDirection Direction() const { return direction_; }
  void SetDirection(SliderDirection direction);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  RectTransform* FillRect() const { return fillRect_.Get(); }
  void SetFillRect(RectTransform* fill);
  RectTransform* HandleRect() const { return handleRect_.Get(); }
  void SetHandleRect(RectTransform* handle);

  bool IsHitBy(glm::vec2 screenPoint) const override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void Awake() override { ShowValue(); }
  void Reflect(Reflector& r) override;

 private:
  float Clamped(float value) const;
  // Takes `value` within the current range and shows it.
  void Reclamp(float value);
  bool Reversed() const;
  int Axis() const;
  void ShowValue();
  void SetFromPointer(const PointerEventData& event);

  float minValue_ = 0;
  float maxValue_ = 1;
  float value_ = 0;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  bool interactable_ = true;
  Ref<RectTransform> fillRect_;
  Ref<RectTransform> handleRect_;
};

}  // namespace engine
