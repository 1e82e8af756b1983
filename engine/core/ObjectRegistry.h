#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// The slots behind one World's handles. A freed slot's generation moves on,
// so every handle to what it held reads as empty from then on; a handle of
// another world never resolves here. The generations are kept in a list of
// their own, so that asking whether a handle is live reads four bytes a slot.
class ObjectRegistry {
 public:
  explicit ObjectRegistry(uint32_t world) : world_(world) {}
  Handle Register(Object* object) {
    uint32_t index = static_cast<uint32_t>(objects_.size());
    if (freeSlots_.empty()) {
      objects_.push_back(nullptr);
      generations_.push_back(1);
    } else {
      index = freeSlots_.back();
      freeSlots_.pop_back();
    }
    objects_[index] = object;
    return Handle{index, generations_[index], world_};
  }
  void Release(Handle handle) {
    objects_[handle.index] = nullptr;
    uint32_t& generation = generations_[handle.index];
    if (++generation == 0) generation = 1;
    freeSlots_.push_back(handle.index);
  }
  // Whether the object `handle` was issued for still holds its slot.
  bool IsLive(Handle handle) const {
    return handle.world == world_ && handle.index < generations_.size() &&
           generations_[handle.index] == handle.generation;
  }
  Object* Resolve(Handle handle) const { return IsLive(handle) ? objects_[handle.index] : nullptr; }
  size_t LiveCount() const { return objects_.size() - 1 - freeSlots_.size(); }

 private:
  uint32_t world_;
  // Slot 0 stays empty.
  std::vector<Object*> objects_{nullptr};
  std::vector<uint32_t> generations_{1};
  std::vector<uint32_t> freeSlots_;
};

}  // namespace engine
