#include "engine/ui/Canvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/media/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiInput.h"

namespace engine {

float Canvas::ScaleFactor() const {
  if (renderMode_ == CanvasRenderMode::WorldSpace) return 1.0f;
  return static_cast<float>(Screen::Width()) / kReferenceResolution.x;
}

RectTransform& Canvas::Rect() const {
  if (auto* rect = GetComponent<RectTransform>()) return *rect;
  return GetGameObject().AddComponent<RectTransform>();
}

bool Canvas::IsRoot() const {
  const Transform* parent = GetTransform().Parent();
  return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

void Canvas::Refresh() {
  RectTransform& rect = Rect();
  if (renderMode_ == CanvasRenderMode::ScreenSpace && IsRoot()) {
    const float scale = ScaleFactor();
    const glm::vec2 screen = Screen::Dimensions();
    Transform& transform = GetTransform();
    // Screen-space canvases ignore whatever they hang under.
    transform.SetPosition({screen * 0.5f, 0.0f});
    transform.SetRotation(glm::quat(1, 0, 0, 0));
    const glm::vec3 parentScale = transform.Parent() ? transform.Parent()->LossyScale() : glm::vec3(1);
    transform.SetLocalScale(glm::vec3(scale, scale, 1) / parentScale);
    const glm::vec2 centre(0.5f);
    if (rect.AnchorMin() != centre || rect.AnchorMax() != centre) rect.SetAnchors(centre, centre);
    if (rect.Pivot() != centre) rect.SetPivot(centre);
    if (rect.SizeDelta() != screen / scale) rect.SetSizeDelta(screen / scale);
  }
  rect.ApplyLayout();
}

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() { World::Current().GetSubsystem<UiInput>().AddCanvas(*this); }

void Canvas::OnDisable() {
  if (auto* input = World::Current().FindSubsystem<UiInput>()) input->RemoveCanvas(*this);
}

void Canvas::Reflect(Reflector& r) {
  r.Field("renderMode", renderMode_);
  r.Field("sortingOrder", sortingOrder_);
}

}  // namespace engine
