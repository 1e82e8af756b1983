#pragma once

namespace engine {

// A member that a copy of its owner starts without: the engine's tie to one
// live object (its body, its fixture) must never be shared by a clone.
template <class T>
struct Unshared {
  T value{};
  Unshared() = default;
  Unshared(const Unshared&) {}
  Unshared& operator=(const Unshared&) { return *this; }
};

}  // namespace engine
