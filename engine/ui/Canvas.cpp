/*
 * Keeps a root screen-space canvas matched to the screen and enters the canvas with UiInput while
 * it is enabled. Awake fits it and lays out the whole tree; after that LateUpdate calls FitScreen
 * alone, which compares each value before setting it, so an unchanged screen costs no layout.
 */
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
  // Adds the missing rectangle on first use, so callers can rely on getting a reference.
  return GetGameObject().AddComponent<RectTransform>();
}

bool Canvas::IsRoot() const {
  const Transform* parent = GetTransform().Parent();
  // The search starts at the parent, since starting here would find this canvas itself.
  return !parent || !parent->GetGameObject().GetComponentInParent<Canvas>();
}

void Canvas::Refresh() {
  FitScreen();
  Rect().ApplyLayout();
}

void Canvas::FitScreen() {
  if (renderMode_ != CanvasRenderMode::ScreenSpace || !IsRoot()) return;
  RectTransform& rect = Rect();
  const float scale = ScaleFactor();
  const glm::vec2 screen = Screen::Dimensions();
  Transform& transform = GetTransform();
  // Screen-space canvases ignore whatever they hang under.
  const glm::vec3 centre(screen * 0.5f, 0.0f);
  if (transform.Position() != centre) transform.SetPosition(centre);
  const glm::quat upright(1, 0, 0, 0);
  if (transform.Rotation() != upright) transform.SetRotation(upright);
  const glm::vec3 parentScale = transform.Parent() ? transform.Parent()->LossyScale() : glm::vec3(1);
  // Dividing by the parent's scale cancels it: on a 1440 pixel wide screen the scale is 1.333, so
  // under a parent scaled by 2 the local scale is 0.667.
  const glm::vec3 localScale = glm::vec3(scale, scale, 1) / parentScale;
  if (transform.LocalScale() != localScale) transform.SetLocalScale(localScale);
  // Each setter lays out the tree below when it changes something.
  const glm::vec2 middle(0.5f);
  if (rect.AnchorMin() != middle || rect.AnchorMax() != middle) rect.SetAnchors(middle, middle);
  if (rect.Pivot() != middle) rect.SetPivot(middle);
  // A 1440 x 3200 screen at scale 1.333 gives a canvas of 1080 x 2400 units.
  if (rect.SizeDelta() != screen / scale) rect.SetSizeDelta(screen / scale);
}

void Canvas::Awake() { Refresh(); }

void Canvas::OnEnable() { World::Current().GetSubsystem<UiInput>().AddCanvas(*this); }

void Canvas::OnDisable() {
  // Unlike OnEnable, this looks the subsystem up in a way that may give null, and then there is
  // nothing to leave.
  if (auto* input = World::Current().FindSubsystem<UiInput>()) input->RemoveCanvas(*this);
}

void Canvas::Reflect(Reflector& r) {
  r.Field("renderMode", renderMode_);
  r.Field("sortingOrder", sortingOrder_);
}

}  // namespace engine
