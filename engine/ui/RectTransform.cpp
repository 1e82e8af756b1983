/*
 * Turns anchors, pivot, size delta and anchored position into a cached rectangle and a Transform
 * position, and keeps the two in step. Setters first settle, which reads in a pending Transform
 * move, then change their field and lay out the subtree from the parent down. World queries settle
 * the ancestors from the root first, because each place depends on its parent's. The layout state
 * is mutable, so even const reads may write the Transform.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
  SetAnchors(anchor, anchorMax_);
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
  SetAnchors(anchorMin_, anchor);
}

void RectTransform::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
  // A pending Transform move must be read against the old anchors; settled after the change, the
  // shift of the anchors would end up in the anchored position.
  Settle();
  anchorMin_ = anchorMin;
  anchorMax_ = anchorMax;
  ApplyLayout();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
  Settle();
  pivot_ = pivot;
  ApplyLayout();
}

glm::vec2 RectTransform::AnchoredPosition() const {
  Settle();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
  Settle();
  anchoredPosition_ = position;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(glm::vec2 sizeDelta) {
  Settle();
  sizeDelta_ = sizeDelta;
  ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = axis == Axis::Horizontal ? 0 : 1;
  const RectTransform* parent = ParentRect();
  const float parentSize = parent ? parent->Rect().size[i] : 0.0f;
  glm::vec2 sizeDelta = sizeDelta_;
  // The anchors already span part of the parent, so only the rest goes into the size delta: 300
  // wanted in a parent of 400 with anchors 0.25 and 0.75 gives 300 - 200 = 100.
  sizeDelta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sizeDelta);
}

UiRect RectTransform::Rect() const {
  const RectTransform* parent = ParentRect();
  if (!measured_ || measuredIn_ != parent) Measure(parent, parent ? parent->Rect().size : glm::vec2(0));
  return rect_;
}

void RectTransform::Measure(const RectTransform* parent, glm::vec2 parentSize) const {
  // A parent 200 wide, anchors 0 and 1 and a size delta of -20 give 180; a pivot of 0.5 then puts
  // the minimum at -90.
  const glm::vec2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
  rect_ = UiRect{-pivot_ * size, size};
  measuredIn_ = parent;
  measured_ = true;
}

std::array<glm::vec3, 4> RectTransform::WorldCorners() const {
  SettleAncestors();
  const UiRect rect = Rect();
  const glm::vec2 lo = rect.min, hi = rect.Max();
  const Transform& t = GetTransform();
  return {t.TransformPoint({lo.x, lo.y, 0}), t.TransformPoint({lo.x, hi.y, 0}), t.TransformPoint({hi.x, hi.y, 0}),
          t.TransformPoint({hi.x, lo.y, 0})};
}

glm::vec3 RectTransform::WorldCenter() const {
  SettleAncestors();
  const glm::vec2 center = Rect().Center();
  return GetTransform().TransformPoint({center.x, center.y, 0});
}

glm::vec2 RectTransform::WorldToLocal(glm::vec2 worldPoint) const {
  SettleAncestors();
  return glm::vec2(GetTransform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0}));
}

bool RectTransform::ContainsWorldPoint(glm::vec2 worldPoint) const { return Rect().Contains(WorldToLocal(worldPoint)); }

RectTransform* RectTransform::ParentRect() const {
  const Transform* parent = GetTransform().Parent();
  return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

void RectTransform::ApplyLayout() const {
  const RectTransform* parent = ParentRect();
  if (parent) parent->Rect();  // its measure, up to date
  LayOut(parent);
}

void RectTransform::LayOut(const RectTransform* parent) const {
  // Down the tree each element is measured in its parent's fresh measure, so
  // no element looks up its ancestors again.
  Measure(parent, parent ? parent->rect_.size : glm::vec2(0));
  SettleAt(parent ? AnchorReference(parent->rect_) : glm::vec2(0));
  for (const Transform* child : GetTransform().Children()) {
    if (const auto* rect = child->GetGameObject().GetComponent<RectTransform>()) rect->LayOut(this);
  }
}

glm::vec2 RectTransform::AnchorReference(const UiRect& parentRect) const {
  // The pivot's fraction of the way between the anchors: 0.2 and 0.6 with a pivot of 0.5 give 0.4
  // of the parent's rectangle.
  const glm::vec2 anchor = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.PointAt(anchor);
}

void RectTransform::Settle() const {
  const RectTransform* parent = ParentRect();
  SettleAt(parent ? AnchorReference(parent->Rect()) : glm::vec2(0));
}

void RectTransform::SettleAt(glm::vec2 reference) const {
  Transform& transform = GetTransform();
  const glm::vec3 local = transform.LocalPosition();
  // Something moved the Transform since the last settle (a tween, a
  // reparent that kept the world position): that move wins.
  if (settled_ && glm::vec2(local) != settledLocal_) anchoredPosition_ = glm::vec2(local) - reference;
  // With no outside move the anchored position holds and the local position follows the reference,
  // which is how a resized parent carries its children along.
  settledLocal_ = reference + anchoredPosition_;
  // Until this is set, the stored anchored position wins over whatever the Transform holds.
  settled_ = true;
  if (glm::vec2(local) != settledLocal_) transform.SetLocalPosition({settledLocal_, local.z});
}

void RectTransform::SettleAncestors() const {
  // From the root down: each place is measured from its parent's.
  if (const RectTransform* parent = ParentRect()) parent->SettleAncestors();
  Settle();
}

void RectTransform::Reflect(Reflector& r) {
  measured_ = false;  // loading or cloning may write the fields
  r.Field("anchorMin", anchorMin_);
  r.Field("anchorMax", anchorMax_);
  r.Field("pivot", pivot_);
  r.Field("anchoredPosition", anchoredPosition_);
  r.Field("sizeDelta", sizeDelta_);
}

}  // namespace engine
