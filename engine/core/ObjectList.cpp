/*
 * Holds the objects and their serials in two parallel vectors that change together. Add hands out
 * rising serials, so the serial list stays sorted and Remove can find each leaver by binary
 * search, then close the gaps run by run.
 */
#include "engine/core/ObjectList.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"

namespace engine {

void ObjectList::Add(Owned object) {
  object->listSerial_ = nextSerial_++;
  serials_.push_back(object->listSerial_);
  objects_.push_back(std::move(object));
}

void ObjectList::ReleaseFrom(size_t count) {
  // Ownership is dropped first, or the resize would delete objects another list now holds.
  for (size_t i = count; i < objects_.size(); ++i) (void)objects_[i].release();
  objects_.resize(count);
  serials_.resize(count);
}

void ObjectList::Reserve(size_t count) {
  objects_.reserve(count);
  serials_.reserve(count);
}

void ObjectList::Clear() {
  objects_.clear();
  serials_.clear();
}

uint64_t ObjectList::SerialOf(const GameObject& object) { return object.listSerial_; }

void ObjectList::SortBySerial(std::vector<GameObject*>& objects) {
  auto bySerial = [](const GameObject* a, const GameObject* b) {
    // Equal serials fall back to address order, so repeats of one object end up adjacent for
    // unique.
    return a->listSerial_ != b->listSerial_ ? a->listSerial_ < b->listSerial_ : std::less<>{}(a, b);
  };
  if (!std::is_sorted(objects.begin(), objects.end(), bySerial)) std::sort(objects.begin(), objects.end(), bySerial);
  objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
}

size_t ObjectList::PlaceOf(uint64_t serial, size_t from) const {
  const auto at = std::lower_bound(serials_.begin() + static_cast<std::ptrdiff_t>(from), serials_.end(), serial);
  return at != serials_.end() && *at == serial ? static_cast<size_t>(at - serials_.begin()) : size();
}

// With serials 1 to 5 and 2 and 4 leaving, Remove moves place 2 to 1, then 4 to 2, and keeps
// three.
size_t ObjectList::MoveRun(size_t from, size_t to, size_t into) {
  auto at = [](auto& list, size_t place) { return list.begin() + static_cast<std::ptrdiff_t>(place); };
  std::move(at(objects_, from), at(objects_, to), at(objects_, into));
  std::move(at(serials_, from), at(serials_, to), at(serials_, into));
  return into + (to - from);
}

}  // namespace engine
