#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

// A callable kept in a buffer of its own, never on the heap, for what play
// makes all the time (a tween's steps and its completion). A callable whose
// captures do not fit the buffer fails to compile. It moves, never copies;
// a moved-from one is empty.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
 public:
  InlineFunction() = default;
  InlineFunction(std::nullptr_t) {}
  template <class F, class D = std::decay_t<F>>
    requires(!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>)
  InlineFunction(F&& callable) {
    static_assert(sizeof(D) <= Capacity, "the callable's captures do not fit: capture less, or give more room");
    static_assert(alignof(D) <= alignof(std::max_align_t), "the callable needs a stricter alignment");
    ::new (static_cast<void*>(buffer_)) D(std::forward<F>(callable));
    call_ = [](void* self, Args... args) -> R { return (*static_cast<D*>(self))(std::forward<Args>(args)...); };
    manage_ = [](void* self, void* into) noexcept {
      D& held = *static_cast<D*>(self);
      if (into) ::new (into) D(std::move(held));
      held.~D();
    };
  }
  InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
  InlineFunction& operator=(InlineFunction&& other) noexcept {
    if (this != &other) {
      Reset();
      TakeFrom(other);
    }
    return *this;
  }
  InlineFunction& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  InlineFunction(const InlineFunction&) = delete;
  InlineFunction& operator=(const InlineFunction&) = delete;
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(buffer_, std::forward<Args>(args)...); }

 private:
  void Reset() noexcept {
    if (manage_) manage_(buffer_, nullptr);
    call_ = nullptr;
    manage_ = nullptr;
  }
  void TakeFrom(InlineFunction& other) noexcept {
    if (!other.call_) return;
    other.manage_(other.buffer_, buffer_);
    call_ = std::exchange(other.call_, nullptr);
    manage_ = std::exchange(other.manage_, nullptr);
  }

  alignas(std::max_align_t) mutable std::byte buffer_[Capacity];
  R (*call_)(void*, Args...) = nullptr;
  void (*manage_)(void*, void*) noexcept = nullptr;  // moves into `into` (when given), then destroys
};

}  // namespace engine
