#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace engine {

// One pointer's event as UI handlers see it. Positions are screen pixels,
// bottom-left origin.
struct PointerEventData {
  int32_t pointerId = 0;
  glm::vec2 position{0};
  glm::vec2 pressPosition{0};
  glm::vec2 delta{0};  // since this pointer's previous event
  GameObject* pressedObject = nullptr;  // what the press landed on
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is lifted.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// A press and a release over the same object, with no drag in between.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData&) {}
  virtual void OnDrag(const PointerEventData& event) = 0;
  virtual void OnEndDrag(const PointerEventData&) {}
  // A drag normally starts once the pointer has moved a little, so a shaky
  // tap is still a tap; a control that follows the finger at once says no.
  virtual bool UsesDragThreshold() const { return true; }
};

// A mouse wheel turned over the object: `notches` positive away from the user.
class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(const PointerEventData& event, float notches) = 0;
};

// Something a touch can land on: a graphic, or a control by its rectangle.
class IHitTarget {
 public:
  virtual ~IHitTarget() = default;
  virtual bool IsHitBy(glm::vec2 screenPoint) const = 0;
};

// The nearest object, from `from` up through its parents, with an enabled
// component implementing Handler; nullptr when there is none.
template <class Handler>
GameObject* FindHandlerObject(GameObject* from) {
  for (Transform* t = from ? &from->GetTransform() : nullptr; t; t = t->Parent()) {
    for (const auto& component : t->GetGameObject().Components()) {
      if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get())) return &t->GetGameObject();
    }
  }
  return nullptr;
}

// Calls `call` on every enabled component of `object` implementing Handler,
// in component order (those present when the event arrived).
template <class Handler, class Fn>
void ExecuteOn(GameObject* object, Fn&& call) {
  if (!object) return;
  // The handlers of the moment, taken before any is called (a call may add
  // components); a few fit on the stack, so a drag allocates nothing.
  constexpr size_t kOnStack = 8;
  std::array<Handler*, kOnStack> handlers{};
  size_t count = 0;
  std::vector<Handler*> more;
  for (const auto& component : object->Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* handler = component->template As<Handler>()) {
      if (count < kOnStack) {
        handlers[count++] = handler;
      } else {
        more.push_back(handler);
      }
    }
  }
  for (size_t i = 0; i < count; ++i) call(*handlers[i]);
  for (Handler* handler : more) call(*handler);
}

// Passes an event on to the nearest handler at `from` or above it; returns
// the object that took it.
template <class Handler, class Fn>
GameObject* ExecuteInParents(GameObject* from, Fn&& call) {
  GameObject* target = FindHandlerObject<Handler>(from);
  ExecuteOn<Handler>(target, call);
  return target;
}

}  // namespace engine
