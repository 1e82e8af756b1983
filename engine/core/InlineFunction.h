#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 64>
class InlineFunction;

// A callable kept in a buffer of its own, never on the heap, for what play
// makes all the time (a tween's steps, a button's callback). A callable whose
// captures do not fit the buffer fails to compile. A copy copies the
// callable; a moved-from one is empty.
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
    manage_ = [](Op op, void* self, void* into) {
      D& held = *static_cast<D*>(self);
      switch (op) {
        case Op::Copy: ::new (into) D(held); return;
        case Op::Move: ::new (into) D(std::move(held)); break;
        case Op::Destroy: break;
      }
      held.~D();
    };
  }
  InlineFunction(const InlineFunction& other) {
    if (!other.call_) return;
    other.manage_(Op::Copy, other.buffer_, buffer_);
    call_ = other.call_;
    manage_ = other.manage_;
  }
  InlineFunction& operator=(const InlineFunction& other) {
    if (this != &other) {
      Reset();
      InlineFunction copy(other);
      TakeFrom(copy);
    }
    return *this;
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
  ~InlineFunction() { Reset(); }

  explicit operator bool() const { return call_ != nullptr; }
  R operator()(Args... args) const { return call_(buffer_, std::forward<Args>(args)...); }

 private:
  enum class Op { Copy, Move, Destroy };  // Move and Destroy end the callable in `self`

  void Reset() noexcept {
    if (manage_) manage_(Op::Destroy, buffer_, nullptr);
    call_ = nullptr;
    manage_ = nullptr;
  }
  void TakeFrom(InlineFunction& other) noexcept {
    if (!other.call_) return;
    other.manage_(Op::Move, other.buffer_, buffer_);
    call_ = std::exchange(other.call_, nullptr);
    manage_ = std::exchange(other.manage_, nullptr);
  }

  alignas(std::max_align_t) mutable std::byte buffer_[Capacity];
  R (*call_)(void*, Args...) = nullptr;
  void (*manage_)(Op, void* self, void* into) = nullptr;
};

}  // namespace engine
