#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {

// A field that names an object template. It holds the template's live
// prototype (its root object, or the T on that root): a change made to the
// prototype reaches every copy made afterwards.
template <class T = GameObject>
class Template {
 public:
  Template() = default;
  Template(std::string name, T* prototype) : name_(std::move(name)), prototype_(prototype) {}

  const std::string& Name() const { return name_; }
  const T* Get() const { return prototype_.Get(); }
  const T* operator->() const { return Get(); }
  const T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

 private:
  friend class Reflector;
  std::string name_;
  Ref<T> prototype_;
};

template <class T>
void Reflector::Field(const char* name, Template<T>& field) {
  RefAccessOf<T> access(field.prototype_);
  VisitTemplate(name, field.name_, access);
}

}  // namespace engine
