#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// The component classes by number, each given its number on first use, so
// that finding a component by type costs a table look-up instead of a
// dynamic_cast. Type facts of the program, the same for every World.
inline std::vector<const std::type_info*>& ComponentTypes() {
  static std::vector<const std::type_info*> types;
  return types;
}

// Enough numbers for every component class of the program: the tables kept
// by number are fixed, so a first look-up in play allocates nothing.
inline constexpr size_t kMaxComponentTypes = 1024;

template <class T>
uint32_t ComponentTypeId() {
  static const uint32_t id = [] {
    if (ComponentTypes().size() == kMaxComponentTypes) {
      throw std::length_error("more component classes than kMaxComponentTypes");
    }
    ComponentTypes().push_back(&typeid(T));
    return static_cast<uint32_t>(ComponentTypes().size() - 1);
  }();
  return id;
}

// What dynamic_cast<T*> gives, for any base class or interface T: asked of
// dynamic_cast once per component class and T, then remembered as the
// offset of T's part (fixed for a given class).
template <class T>
T* ComponentCast(Component* component, uint32_t typeId) {
  static constexpr int32_t kUnknown = INT32_MIN, kNotA = INT32_MIN + 1;
  static std::array<int32_t, kMaxComponentTypes> offsets = [] {
    std::array<int32_t, kMaxComponentTypes> unknown;
    unknown.fill(kUnknown);
    return unknown;
  }();
  int32_t& offset = offsets[typeId];
  auto* bytes = reinterpret_cast<char*>(component);
  if (offset == kUnknown) {
    T* found = dynamic_cast<T*>(component);
    offset = found ? static_cast<int32_t>(reinterpret_cast<char*>(found) - bytes) : kNotA;
  }
  return offset == kNotA ? nullptr : reinterpret_cast<T*>(bytes + offset);
}

}  // namespace engine
