/*
 * Turns the stored references into plain pointers, leaving out those that no longer give an
 * object.
 */
#include "game/missions/ListComponent.h"

namespace game {

std::vector<engine::GameObject*> ListComponent::List() const {
  std::vector<engine::GameObject*> objects;
  for (const engine::Ref<engine::GameObject>& object : _list) {
    if (engine::GameObject* there = object.Get()) objects.push_back(there);
  }
  return objects;
}

}  // namespace game
