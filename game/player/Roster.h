#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "engine/core/Transform.h"

namespace game {

// Components in the order they joined, as engine::OrderedSet keeps them,
// with each one's transform kept beside it. A walk that asks only where the
// members stand reads the transforms from one compact list: in a crowd of
// thousands, going through each member and its object to reach the
// transform costs a block read per step. Membership tests are linear.
template <class T>
class Roster {
 public:
  bool insert(T* member) {
    if (contains(member)) return false;
    members_.push_back(member);
    transforms_.push_back(&member->GetTransform());
    return true;
  }
  bool erase(const T* member) {
    const auto found = std::find(members_.begin(), members_.end(), member);
    if (found == members_.end()) return false;
    transforms_.erase(transforms_.begin() + (found - members_.begin()));
    members_.erase(found);
    return true;
  }
  bool contains(const T* member) const { return std::find(members_.begin(), members_.end(), member) != members_.end(); }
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
  std::vector<T*> members_;
  std::vector<engine::Transform*> transforms_;
};

}  // namespace game
