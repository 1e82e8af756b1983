#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

// Every entity queue of the program, so that the end of a battle can forget
// all placed stratagems at once, whichever kinds exist.
class EntityQueueBase {
 public:
  virtual void Clear() = 0;

  // Empties every queue; the objects themselves stay in the scene.
  static void ClearAllEntityQueues() {
    for (EntityQueueBase* queue : All()) queue->Clear();
  }

 protected:
  EntityQueueBase() { All().push_back(this); }
  EntityQueueBase(const EntityQueueBase&) : EntityQueueBase() {}
  EntityQueueBase& operator=(const EntityQueueBase&) { return *this; }
  virtual ~EntityQueueBase() { std::erase(All(), this); }

 private:
  static std::vector<EntityQueueBase*>& All() {
    static std::vector<EntityQueueBase*> queues;
    return queues;
  }
};

// The placed objects of one stratagem kind, oldest first. An entry may name
// an object that has since been destroyed (a broken barricade); the world
// owns the objects.
template <class T>
class EntityQueue final : public EntityQueueBase {
 public:
  void Enqueue(T& entity) { _entries.emplace_back(&entity); }
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  void Clear() override { _entries.clear(); }

  // The at-limit rule: with `limit` or more entries, takes the oldest out and
  // returns it when it still exists (nullptr when it is already gone, so at
  // most one object is removed per deployment).
  T* TakeOldestIfAtLimit(int limit) {
    if (_entries.empty() || static_cast<int>(_entries.size()) < limit) return nullptr;
    T* oldest = _entries.front().Get();
    _entries.pop_front();
    return oldest;
  }

  template <class F>
  void ForEachLiving(F&& visit) const {
    for (const engine::Ref<T>& entry : _entries)
      if (T* entity = entry.Get()) visit(*entity);
  }

 private:
  std::deque<engine::Ref<T>> _entries;
};

}  // namespace game
