/*
 * Gives each object a slot in the current World's registry and answers handle lookups through that
 * World, reading as empty when there is none.
 */
#include "engine/core/Object.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace engine {
ObjectRegistry& Object::CurrentRegistry() {
  if (!World::Exists()) throw std::logic_error("objects are made inside a World");
  return World::Current().objectRegistry_;
}

Object::Object() : registry_(&CurrentRegistry()), handle_(registry_->Register(this)) {}

Object::Object(const Object&) : registry_(&CurrentRegistry()), handle_(registry_->Register(this)) {}

Object::~Object() { Unregister(); }

void Object::Unregister() {
  // An empty handle means the slot was already given up, so a retired object can be destroyed
  // without releasing it twice.
  if (handle_.generation != 0) registry_->Release(handle_);
  handle_ = {};
}

void Object::Reregister() { handle_ = registry_->Register(this); }

Object* Object::Resolve(Handle handle) {
  return World::Exists() ? World::Current().objectRegistry_.Resolve(handle) : nullptr;
}

bool Object::IsLive(Handle handle) {
  return World::Exists() && World::Current().objectRegistry_.IsLive(handle);
}

size_t Object::LiveCount() { return World::Exists() ? World::Current().objectRegistry_.LiveCount() : 0; }

}  // namespace engine
