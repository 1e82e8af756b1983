#pragma once

#include "engine/core/World.h"

namespace game {

// The one instance of a scene singleton. The first living one wins; one
// whose object has been destroyed counts as absent, so the next scene's
// takes its place.
template <class T>
class SingletonSlot {
 public:
  static T* Instance() { return Slot().Get(); }

  // True when `self` holds the slot; a later one destroys its own object
  // (at the end of the frame, so the caller's remaining steps still run).
  static bool Claim(T& self) {
    T* current = Instance();
    if (current && current != &self) {
      engine::Destroy(self.GetGameObject());
      return false;
    }
    Slot().Reset(&self);
    return true;
  }

 private:
  static engine::Ref<T>& Slot() {
    static engine::Ref<T> instance;
    return instance;
  }
};

}  // namespace game
