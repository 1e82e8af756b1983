#pragma once

#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// A weak reference to an object or component, or to an interface one of them
// implements. It reads as empty once its target has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  Ref(T& target) { Reset(&target); }
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) {
    Reset(other.Get());
  }

  T* Get() const { return pointer_ && Object::IsLive(handle_) ? pointer_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

  void Reset(T* target = nullptr) {
    pointer_ = target;
    handle_ = target ? AsObject(target)->GetHandle() : Handle{};
  }

  // The object behind the target, whatever T is.
  Object* GetObject() const { return Get() ? AsObject(pointer_) : nullptr; }

 private:
  // A Ref to a const target still names its object, for the handle.
  static Object* AsObject(T* target) {
    auto* mutableTarget = const_cast<std::remove_const_t<T>*>(target);
    if constexpr (std::is_base_of_v<Object, T>) {
      return mutableTarget;
    } else {
      return dynamic_cast<Object*>(mutableTarget);
    }
  }

  T* pointer_ = nullptr;
  Handle handle_;
};

}  // namespace engine
