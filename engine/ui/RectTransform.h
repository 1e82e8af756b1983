#pragma once

#include <array>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

// Where a UI element sits in its parent's rectangle. Anchors are fractions of
// the parent's rectangle, the pivot a fraction of this one; the anchored
// position is the pivot's offset from the anchors, in canvas units.
//
// The object's Transform carries the same placement (its local position is
// the pivot's offset from the parent's pivot), so Transform moves, scales and
// tweens work on UI elements, and on a screen-space canvas world positions
// are screen pixels. A move made through the Transform is read back into the
// anchored position; a parent's new size moves the children along.
class RectTransform final : public Component {
  ENGINE_COMPONENT(RectTransform)

 public:
  enum class Axis : int32_t { Horizontal, Vertical };

  glm::vec2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor);
  glm::vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor);
  void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
  glm::vec2 Pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot);
  glm::vec2 AnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 position);
  glm::vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 sizeDelta);
  // Makes the rectangle `size` long along `axis`, whatever its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // This rectangle in its own units, around its pivot. Kept from the last
  // layout: every change of size, anchors or pivot lays out its subtree again.
  UiRect Rect() const;
  // World corners: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> WorldCorners() const;
  glm::vec3 WorldCenter() const;
  // A world point (screen pixels on a screen-space canvas) in this
  // rectangle's units, relative to its pivot.
  glm::vec2 WorldToLocal(glm::vec2 worldPoint) const;
  bool ContainsWorldPoint(glm::vec2 worldPoint) const;

  // The RectTransform of the parent object, if it has one.
  RectTransform* ParentRect() const;
  // Places this element and every element below it again; the canvas calls
  // it each frame, setters call it for what they change.
  void ApplyLayout() const;

  void Awake() override { ApplyLayout(); }
  // What it is measured in changed, for it and all below it.
  void OnTransformParentChanged() override { ApplyLayout(); }
  void Reflect(Reflector& r) override;

 private:
  // ApplyLayout, in a parent whose measure is up to date.
  void LayOut(const RectTransform* parent) const;
  void Measure(const RectTransform* parent, glm::vec2 parentSize) const;
  glm::vec2 AnchorReference(const UiRect& parentRect) const;
  // Brings the anchored position and the Transform into agreement.
  void Settle() const;
  void SettleAt(glm::vec2 reference) const;
  void SettleAncestors() const;

  glm::vec2 anchorMin_{0.5f};
  glm::vec2 anchorMax_{0.5f};
  glm::vec2 pivot_{0.5f};
  mutable glm::vec2 anchoredPosition_{0};
  glm::vec2 sizeDelta_{100};
  // The local position last written, to tell a move through the Transform.
  mutable glm::vec2 settledLocal_{0};
  mutable bool settled_ = false;
  // Rect() as last measured, and the parent it was measured in.
  mutable UiRect rect_{};
  mutable const RectTransform* measuredIn_ = nullptr;
  mutable bool measured_ = false;
};

}  // namespace engine
