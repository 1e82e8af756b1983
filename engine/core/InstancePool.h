#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/ObjectList.h"

namespace engine {

class GameObject;

// Retired copies of templates, kept for the next copy of the same template,
// so that a battle's shots, spawns and effects make no new objects once it
// runs. A retired copy's parts are kept root first, depth first, as a copy
// is made; its handles are gone, so no Ref reaches it.
class InstancePool {
 public:
  InstancePool() = default;
  InstancePool(const InstancePool&) = delete;
  InstancePool& operator=(const InstancePool&) = delete;

  // Whether `copy` still has the shape of `original`: the same parts with the
  // same component classes in the same places, so it can be made its copy again.
  static bool SameShape(const GameObject& copy, const GameObject& original);

  // Takes `parts` (a copy of `original`, root first, depth first) into the pool.
  void Put(const GameObject& original, const std::vector<GameObject*>& parts);
  // Moves the parts of one retired copy of `original` to the end of `into`
  // and returns its root, or nullptr when none is kept (or the original no
  // longer has the shape of its kept copies).
  GameObject* Take(const GameObject& original, ObjectList& into);
  size_t Count(const GameObject& original) const;
  // Forgets the copies of a template that is going away.
  void Drop(const GameObject& original);
  void Clear();

 private:
  struct Shelf {
    const GameObject* original;
    size_t partCount;
    std::vector<std::unique_ptr<GameObject>> parts;
  };
  Shelf* Find(const GameObject& original);
  const Shelf* Find(const GameObject& original) const;

  std::vector<Shelf> shelves_;
};

}  // namespace engine
