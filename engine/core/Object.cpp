#include "engine/core/Object.h"

namespace engine {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeSlots;
  size_t live = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

Handle Register(Object* object) {
  Registry& registry = TheRegistry();
  uint32_t index;
  if (!registry.freeSlots.empty()) {
    index = registry.freeSlots.back();
    registry.freeSlots.pop_back();
  } else {
    index = static_cast<uint32_t>(registry.slots.size());
    registry.slots.push_back(Slot{});
  }
  registry.slots[index].object = object;
  ++registry.live;
  return Handle{index, registry.slots[index].generation};
}

}  // namespace

Object::Object() : handle_(Register(this)) {}

Object::Object(const Object&) : handle_(Register(this)) {}

Object::~Object() {
  Registry& registry = TheRegistry();
  Slot& slot = registry.slots[handle_.index];
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  registry.freeSlots.push_back(handle_.index);
  --registry.live;
}

Object* Object::Resolve(Handle handle) {
  const Registry& registry = TheRegistry();
  if (handle.index == 0 || handle.index >= registry.slots.size()) return nullptr;
  const Slot& slot = registry.slots[handle.index];
  return slot.generation == handle.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() { return TheRegistry().live; }

}  // namespace engine
