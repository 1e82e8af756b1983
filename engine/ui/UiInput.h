#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Canvas;

// Routes touches and the mouse to the UI, at the start of each frame. A
// press goes to the topmost thing under it and on up the parents to the
// nearest handler; that pointer then stays with what it pressed until it is
// lifted, so several fingers work at once (the joystick and a button). A
// release over the object that took the press is a click, unless the
// pointer dragged in between.
class UiInput final : public Subsystem {
 public:
  UiInput() { pointers_.reserve(kPointerRoom); }
  void ProcessInput(const std::vector<InputEvent>& events) override;
  void OnSceneUnloaded() override { pointers_.clear(); }

  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(const Canvas& canvas);
  // Root canvases in drawing order, back to front; valid until the next call.
  const std::vector<Canvas*>& Canvases() const;

  // The topmost object under a screen point that a touch would land on.
  GameObject* Raycast(glm::vec2 screenPoint) const;
  // Some pointer is held on a UI object.
  bool IsPointerOverUi(int32_t pointerId) const;

  void PointerDown(int32_t pointerId, glm::vec2 position);
  void PointerMove(int32_t pointerId, glm::vec2 position);
  void PointerUp(int32_t pointerId, glm::vec2 position);
  // Every held pointer lets go, without a click (the window lost the focus).
  void LetGoOfEverything();
  // The wheel goes to the nearest scroll handler under the pointer.
  void Scroll(glm::vec2 position, float notches);

 private:
  void Release(int32_t pointerId, glm::vec2 position, bool mayClick);
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> hit;      // what the press landed on
    Ref<GameObject> pressed;  // took the press and gets the release
    Ref<GameObject> clickTarget;
    Ref<GameObject> dragTarget;
    bool dragging = false;
  };

  struct HeldPointer {
    int32_t id;
    Pointer pointer;
  };
  // Ten fingers and the mouse: a press grows the list only past them.
  static constexpr size_t kPointerRoom = 11;

  Pointer* FindPointer(int32_t pointerId);
  const Pointer* FindPointer(int32_t pointerId) const;
  void BeginDrag(Pointer& pointer);
  float DragThreshold() const;

  std::vector<Ref<Canvas>> canvases_;
  mutable std::vector<Canvas*> roots_;
  std::vector<HeldPointer> pointers_;  // by id, ascending
};

}  // namespace engine
