/*
 * Stores retired copies on one shelf per original, found by the original's address. A shelf is a
 * flat list in which each run of partCount entries is one copy, root first. Put appends a run and
 * Take removes the last one, passing ownership to the caller's list.
 */
#include "engine/core/InstancePool.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

bool InstancePool::SameShape(const GameObject& copy, const GameObject& original) {
  const auto& components = copy.Components();
  const auto& expected = original.Components();
  if (components.size() != expected.size()) return false;
  for (size_t i = 0; i < components.size(); ++i) {
    if (components[i]->TypeId() != expected[i]->TypeId()) return false;
  }
  const auto& children = copy.GetTransform().Children();
  const auto& expectedChildren = original.GetTransform().Children();
  if (children.size() != expectedChildren.size()) return false;
  for (size_t i = 0; i < children.size(); ++i) {
    if (!SameShape(children[i]->GetGameObject(), expectedChildren[i]->GetGameObject())) return false;
  }
  return true;
}

// Takes ownership of the raw pointers. Each call for one original must bring the same number of
// parts, and at least one, since Take and Count split the shelf by the first call's count.
void InstancePool::Put(const GameObject& original, const std::vector<GameObject*>& parts) {
  Shelf* shelf = Find(original);
  if (!shelf) shelf = &shelves_.emplace_back(Shelf{&original, parts.size(), {}});
  for (GameObject* part : parts) shelf->parts.emplace_back(part);
}

GameObject* InstancePool::Take(const GameObject& original, ObjectList& into) {
  Shelf* shelf = Find(original);
  if (!shelf || shelf->parts.empty()) return nullptr;
  // The first copy's root stands for the whole shelf.
  if (!SameShape(*shelf->parts.front(), original)) {
    Drop(original);  // the original has changed its shape since
    return nullptr;
  }
  // With 3 parts a copy and 6 entries, the last copy starts at index 3.
  const auto first = shelf->parts.end() - static_cast<std::ptrdiff_t>(shelf->partCount);
  // Read before the loop, which moves the pointer out of this entry.
  GameObject* root = first->get();
  for (auto part = first; part != shelf->parts.end(); ++part) into.Add(std::move(*part));
  shelf->parts.erase(first, shelf->parts.end());
  return root;
}

size_t InstancePool::Count(const GameObject& original) const {
  const Shelf* shelf = Find(original);
  return shelf ? shelf->parts.size() / shelf->partCount : 0;
}

// Destroys the kept copies too, and invalidates any Shelf pointer from Find, so Take returns right
// after calling it.
void InstancePool::Drop(const GameObject& original) {
  std::erase_if(shelves_, [&](const Shelf& shelf) { return shelf.original == &original; });
}

void InstancePool::Clear() { shelves_.clear(); }

InstancePool::Shelf* InstancePool::Find(const GameObject& original) {
  auto it = std::find_if(shelves_.begin(), shelves_.end(), [&](const Shelf& s) { return s.original == &original; });
  return it == shelves_.end() ? nullptr : &*it;
}

const InstancePool::Shelf* InstancePool::Find(const GameObject& original) const {
  return const_cast<InstancePool*>(this)->Find(original);
}

}  // namespace engine
