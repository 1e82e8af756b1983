#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine {

// A set that walks its members in the order they joined, so a run that
// picks "the first nearest" is the same on every machine and every seed
// replay. Membership tests are linear: meant for sets of a few hundred.
template <class T>
class OrderedSet {
 public:
  void reserve(size_t count) { items_.reserve(count); }
  bool insert(const T& value) {
    if (contains(value)) return false;
    items_.push_back(value);
    return true;
  }
  bool erase(const T& value) {
    const size_t at = IndexOf(value);
    if (at == items_.size()) return false;
    EraseAt(at);
    return true;
  }
  // Where `value` stands in the joining order; size() when it is no member.
  size_t IndexOf(const T& value) const {
    return static_cast<size_t>(std::find(items_.begin(), items_.end(), value) - items_.begin());
  }
  void EraseAt(size_t index) { items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index)); }
  // Drops every member `drop` is true for; the others keep their order.
  template <class Pred>
  size_t erase_if(Pred drop) {
    return std::erase_if(items_, drop);
  }
  bool contains(const T& value) const { return IndexOf(value) != items_.size(); }
  bool empty() const { return items_.empty(); }
  size_t size() const { return items_.size(); }
  void clear() { items_.clear(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const T& operator[](size_t index) const { return items_[index]; }

 private:
  std::vector<T> items_;
};

}  // namespace engine
