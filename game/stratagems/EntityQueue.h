#pragma once

#include <cstddef>
#include <deque>

#include "engine/core/Ref.h"

namespace game {

// The placed objects of one stratagem kind, oldest first, held as a
// collection of the world's registry. An entry may name an object that has
// since been destroyed (a broken barricade); the world owns the objects.
template <class T>
class EntityQueue final {
 public:
  void Enqueue(T& entity) { _entries.emplace_back(&entity); }
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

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
