#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class GameObject;

// The world's objects in the order they joined it. Each one's serial is kept
// beside it as well as on the object, so that the objects leaving at the end
// of a frame are found and taken out without reading any of the others.
class ObjectList {
 public:
  using Owned = std::unique_ptr<GameObject>;

  // Joins `object` at the end.
  void Add(Owned object);
  // Takes `leaving` out, the others keeping their order, and hands each to
  // `take` in the list's order. An object not on the list is passed over.
  // `leaving` is left sorted by serial, each object once.
  template <class Fn>
  void Remove(std::vector<GameObject*>& leaving, Fn&& take);
  // Lets go of the objects after the first `count` without deleting them:
  // another list holds them now.
  void ReleaseFrom(size_t count);
  void Reserve(size_t count);
  void Clear();

  size_t size() const { return objects_.size(); }
  size_t Capacity() const { return objects_.capacity(); }
  auto begin() const { return objects_.begin(); }
  auto end() const { return objects_.end(); }

 private:
  static uint64_t SerialOf(const GameObject& object);
  static void SortBySerial(std::vector<GameObject*>& objects);
  // Where the object with `serial` stands, searching from `from`; size() when absent.
  size_t PlaceOf(uint64_t serial, size_t from) const;
  // Moves the places [from, to) down to `into`; returns where the run now ends.
  size_t MoveRun(size_t from, size_t to, size_t into);

  std::vector<Owned> objects_;
  std::vector<uint64_t> serials_;  // ascending, one per object
  uint64_t nextSerial_ = 1;  // 0 is no object of the list
};

template <class Fn>
void ObjectList::Remove(std::vector<GameObject*>& leaving, Fn&& take) {
  SortBySerial(leaving);
  size_t kept = size();  // the end of the kept run, once one has left
  size_t from = 0;  // the first place after the last one that left
  for (GameObject* object : leaving) {
    const size_t at = PlaceOf(SerialOf(*object), from);
    if (at == size()) continue;
    kept = kept < from ? MoveRun(from, at, kept) : at;
    take(std::move(objects_[at]));
    from = at + 1;
  }
  if (kept == size()) return;
  kept = MoveRun(from, size(), kept);
  objects_.resize(kept);
  serials_.resize(kept);
}

}  // namespace engine
