/*
 * Turns a frame's input events into handler calls on UI objects. A press is hit tested through the
 * root canvases, front to back, and the objects that will receive its release, click and drag are
 * stored in pointers_ under the pointer's id. Later moves and the release use those stored objects
 * instead of searching for a new receiver; the release hit tests once more only to decide on a
 * click. Scrolling keeps no state and is resolved on the spot.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/media/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

namespace engine {
namespace {

// One enabled group that does not block raycasts is enough. TopmostHit then gives up the whole
// subtree, not just this object.
bool StopsRaycasts(const GameObject& object) {
  for (const auto& component : object.Components()) {
    const auto* group = component->As<CanvasGroup>();
    if (group && group->Enabled() && !group->BlocksRaycasts()) return true;
  }
  return false;
}

// Children are drawn over their parent and later siblings over earlier
// ones, so the search runs the other way round.
GameObject* TopmostHit(GameObject& object, glm::vec2 point) {
  if (!object.ActiveSelf() || StopsRaycasts(object)) return nullptr;
  // A mask that clips the point hides the object itself as well as its children.
  if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->Enabled() && mask->Clips(point)) {
    return nullptr;
  }
  const std::vector<Transform*>& children = object.GetTransform().Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    if (GameObject* hit = TopmostHit((*child)->GetGameObject(), point)) return hit;
  }
  // Reached only when no child was hit, because the object lies beneath its children. With
  // overlapping children A and B, in that order, the search tries B, then A, then the parent.
  for (const auto& component : object.Components()) {
    const auto* target = dynamic_cast<const IHitTarget*>(component.get());
    if (target && component->Enabled() && target->IsHitBy(point)) return &object;
  }
  return nullptr;
}

}  // namespace

void UiInput::ProcessInput(const std::vector<InputEvent>& events) {
  // A touch is hit tested against the current screen, which may have
  // changed since the canvases last fitted themselves to it.
  const bool anyPointer = std::any_of(events.begin(), events.end(), [](const InputEvent& event) {
    // Key events alone skip the fitting; everything else, a lost focus included, triggers it once
    // for the whole batch.
    return event.type != InputEventType::KeyDown && event.type != InputEventType::KeyUp;
  });
  if (anyPointer) {
    for (Canvas* canvas : Canvases()) canvas->FitScreen();
  }
  for (const InputEvent& event : events) {
    switch (event.type) {
      case InputEventType::PointerDown: PointerDown(event.pointerId, event.position); break;
      case InputEventType::PointerMove: PointerMove(event.pointerId, event.position); break;
      case InputEventType::PointerUp: PointerUp(event.pointerId, event.position); break;
      case InputEventType::Scroll: Scroll(event.position, event.scroll); break;
      case InputEventType::KeyDown:
      case InputEventType::KeyUp: break;
      case InputEventType::FocusLost: LetGoOfEverything(); break;
    }
  }
}

void UiInput::AddCanvas(Canvas& canvas) {
  // A canvas is kept once however often it is added, so Canvases never lists it twice.
  if (std::none_of(canvases_.begin(), canvases_.end(), [&](const Ref<Canvas>& c) { return c == &canvas; })) {
    canvases_.emplace_back(canvas);
  }
}

void UiInput::RemoveCanvas(const Canvas& canvas) {
  // References that have become empty are swept out along with the canvas asked for.
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

const std::vector<Canvas*>& UiInput::Canvases() const {
  // Rebuilt in place, so a steady frame allocates nothing.
  roots_.clear();
  for (const Ref<Canvas>& canvas : canvases_) {
    if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRoot()) roots_.push_back(canvas.Get());
  }
  // An insertion sort: stable like std::stable_sort, without its buffer.
  for (size_t i = 1; i < roots_.size(); ++i) {
    // The strict comparison keeps canvases of equal order as they were added: orders 0, 5, 0
    // become 0, 0, 5 with the first 0 still in front of the list. Raycast walks backwards, so
    // among equals the one added last is hit first.
    for (size_t j = i; j > 0 && roots_[j]->SortingOrder() < roots_[j - 1]->SortingOrder(); --j) {
      std::swap(roots_[j], roots_[j - 1]);
    }
  }
  return roots_;
}

GameObject* UiInput::Raycast(glm::vec2 screenPoint) const {
  const std::vector<Canvas*>& canvases = Canvases();
  for (auto canvas = canvases.rbegin(); canvas != canvases.rend(); ++canvas) {
    if ((*canvas)->RenderMode() != CanvasRenderMode::ScreenSpace) continue;
    if (GameObject* hit = TopmostHit((*canvas)->GetGameObject(), screenPoint)) return hit;
  }
  return nullptr;
}

// The result points into pointers_, so it holds only until a press inserts an entry or a release
// erases one.
const UiInput::Pointer* UiInput::FindPointer(int32_t pointerId) const {
  for (const HeldPointer& held : pointers_) {
    if (held.id == pointerId) return &held.pointer;
  }
  return nullptr;
}

UiInput::Pointer* UiInput::FindPointer(int32_t pointerId) {
  return const_cast<Pointer*>(std::as_const(*this).FindPointer(pointerId));
}

bool UiInput::IsPointerOverUi(int32_t pointerId) const {
  const Pointer* pointer = FindPointer(pointerId);
  // A press that landed on nothing is still stored, with an empty hit, and so counts as not over
  // the UI.
  return pointer && pointer->hit;
}

void UiInput::PointerDown(int32_t pointerId, glm::vec2 position) {
  // A press on a pointer still held means its release was lost.
  if (FindPointer(pointerId)) PointerUp(pointerId, position);
  GameObject* hit = Raycast(position);
  // Inserting before the first larger id keeps the list ascending: with 0 and 2 held, a press of 1
  // goes between them.
  const auto place = std::ranges::find_if(pointers_, [&](const HeldPointer& held) { return held.id > pointerId; });
  Pointer& pointer = pointers_.insert(place, HeldPointer{pointerId, {}})->pointer;
  pointer.data = PointerEventData{pointerId, position, position, glm::vec2(0), hit};
  pointer.hit.Reset(hit);
  GameObject* pressed = ExecuteInParents<IPointerDownHandler>(hit, [&](IPointerDownHandler& handler) {
    handler.OnPointerDown(pointer.data);
  });
  pointer.clickTarget.Reset(FindHandlerObject<IPointerClickHandler>(hit));
  // With no press handler, the click target stands in as the pressed object, so it still gets the
  // release.
  pointer.pressed.Reset(pressed ? pressed : pointer.clickTarget.Get());
  pointer.dragTarget.Reset(FindHandlerObject<IDragHandler>(hit));
}

void UiInput::PointerMove(int32_t pointerId, glm::vec2 position) {
  Pointer* found = FindPointer(pointerId);
  if (!found) return;
  Pointer& pointer = *found;
  // The delta is taken from the last position, so it must be worked out before that position is
  // overwritten.
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  pointer.data.pressedObject = pointer.hit.Get();
  if (!pointer.dragTarget) return;
  if (!pointer.dragging) {
    bool usesThreshold = false;
    ExecuteOn<IDragHandler>(pointer.dragTarget.Get(),
                            [&](IDragHandler& handler) { usesThreshold = usesThreshold || handler.UsesDragThreshold(); });
    // The distance is measured from where the press began, not from the last move, so many small
    // moves add up to a drag. Once dragging is set, this test is skipped.
    if (usesThreshold && glm::length(position - pointer.data.pressPosition) < DragThreshold()) return;
    BeginDrag(pointer);
  }
  ExecuteOn<IDragHandler>(pointer.dragTarget.Get(), [&](IDragHandler& handler) { handler.OnDrag(pointer.data); });
}

void UiInput::PointerUp(int32_t pointerId, glm::vec2 position) { Release(pointerId, position, true); }

// A lost focus takes the fingers away: what they held is let go, and nothing is clicked.
void UiInput::LetGoOfEverything() {
  // Each Release erases its entry before calling a handler, so the loop moves on to the next
  // pointer. Passing the last known position makes the final delta zero.
  while (!pointers_.empty()) {
    const HeldPointer& first = pointers_.front();
    Release(first.id, first.pointer.data.position, false);
  }
}

void UiInput::Release(int32_t pointerId, glm::vec2 position, bool mayClick) {
  const auto found = std::ranges::find_if(pointers_, [&](const HeldPointer& held) { return held.id == pointerId; });
  if (found == pointers_.end()) return;
  // The entry is copied and erased before any handler runs, so a handler that calls back into this
  // class finds the pointer already released and cannot release it twice.
  Pointer pointer = found->pointer;
  pointers_.erase(found);
  pointer.data.delta = position - pointer.data.position;
  pointer.data.position = position;
  pointer.data.pressedObject = pointer.hit.Get();
  ExecuteOn<IPointerUpHandler>(pointer.pressed.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer.data); });
  // The release is hit tested afresh and must lead to the same click handler as the press; sliding
  // off a button before letting go clicks nothing.
  if (mayClick && pointer.clickTarget && FindHandlerObject<IPointerClickHandler>(Raycast(position)) == pointer.clickTarget.Get()) {
    ExecuteOn<IPointerClickHandler>(pointer.clickTarget.Get(),
                                    [&](IPointerClickHandler& handler) { handler.OnPointerClick(pointer.data); });
  }
  // The end of a drag comes last, after the release and any click.
  if (pointer.dragging) {
    ExecuteOn<IDragHandler>(pointer.dragTarget.Get(), [&](IDragHandler& handler) { handler.OnEndDrag(pointer.data); });
  }
}

void UiInput::Scroll(glm::vec2 position, float notches) {
  // The wheel belongs to no held pointer: the event data is built here with id 0 and never enters
  // pointers_.
  PointerEventData data{0, position, position, glm::vec2(0), Raycast(position)};
  ExecuteOn<IScrollHandler>(FindHandlerObject<IScrollHandler>(data.pressedObject),
                            [&](IScrollHandler& handler) { handler.OnScroll(data, notches); });
}

void UiInput::BeginDrag(Pointer& pointer) {
  // Set before OnBeginDrag, so a release made from inside that handler also ends the drag.
  pointer.dragging = true;
  ExecuteOn<IDragHandler>(pointer.dragTarget.Get(), [&](IDragHandler& handler) { handler.OnBeginDrag(pointer.data); });
  // A drag taken by something else (a list scrolled from one of its
  // buttons) lets go of the press: no click follows.
  if (pointer.pressed != pointer.dragTarget) {
    ExecuteOn<IPointerUpHandler>(pointer.pressed.Get(), [&](IPointerUpHandler& handler) { handler.OnPointerUp(pointer.data); });
    // Emptied so that the later Release has no press to end a second time and no click to give.
    pointer.pressed.Reset();
    pointer.clickTarget.Reset();
  }
}

float UiInput::DragThreshold() const {
  // A hundredth of the screen's width: a thumb's wobble on a phone.
  return std::max(4.0f, static_cast<float>(Screen::Width()) * 0.01f);
}

}  // namespace engine
