#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/OrderedSet.h"
#include "engine/core/Transform.h"

namespace game {

// Components in the order they joined, as an engine::OrderedSet keeps them,
// with each one's transform kept beside it. A walk that asks only where the
// members stand reads the transforms from one compact list: in a crowd of
// thousands, going through each member and its object to reach the
// transform costs a block read per step.
template <class T>
class Roster {
 public:
  bool insert(T* member) {
    if (!members_.insert(member)) return false;
    transforms_.push_back(&member->GetTransform());
    return true;
  }
  bool erase(T* member) {
    const size_t at = members_.IndexOf(member);
    if (at == members_.size()) return false;
    members_.EraseAt(at);
    transforms_.erase(transforms_.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
  }
  bool contains(T* member) const { return members_.contains(member); }
  bool empty() const { return members_.empty(); }
  size_t size() const { return members_.size(); }
  void clear() {
    members_.clear();
    transforms_.clear();
  }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }
  T* operator[](size_t index) const { return members_[index]; }
  // Member i's transform at index i.
  std::span<engine::Transform* const> Transforms() const { return transforms_; }

 private:
  engine::OrderedSet<T*> members_;
  std::vector<engine::Transform*> transforms_;
};

}  // namespace game
