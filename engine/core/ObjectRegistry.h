#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The slots behind one World's handles. A freed slot's generation moves on,
// so every handle to what it held reads as empty from then on; a handle of
// another world never resolves here.
class ObjectRegistry {
 public:
  explicit ObjectRegistry(uint32_t world) : world_(world) {}
  Handle Register(Object* object) {
    uint32_t index = static_cast<uint32_t>(slots_.size());
    if (freeSlots_.empty()) {
      slots_.push_back(Slot{});
    } else {
      index = freeSlots_.back();
      freeSlots_.pop_back();
    }
    slots_[index].object = object;
    return Handle{index, slots_[index].generation, world_};
  }
  void Release(Handle handle) {
    Slot& slot = slots_[handle.index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    freeSlots_.push_back(handle.index);
  }
  Object* Resolve(Handle handle) const {
    if (handle.world != world_ || handle.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.index];
    return slot.generation == handle.generation ? slot.object : nullptr;
  }
  size_t LiveCount() const { return slots_.size() - 1 - freeSlots_.size(); }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  uint32_t world_;
  std::vector<Slot> slots_{Slot{}};  // slot 0 stays empty
  std::vector<uint32_t> freeSlots_;
};

}  // namespace engine
